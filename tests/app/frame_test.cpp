// Whole frames in the test window: the cursor sprite's place and size, the picture's 16:9 box in a
// window of another shape, click feedback, screen choice.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/frame.h"
#include "app/input.h"
#include "assets/texture_tables.h"
#include "draw/gl_state.h"
#include "fx/effect.h"
#include "gui/layouts.h"
#include "frame_support.h"
#include "support/gl_context.h"
#include "support/test_textures.h"

namespace {
// The frames' window is 16:9, so the picture is all of it: a layout unit is 2 pixels across and
// 1.125 up.
constexpr int kW = 1024, kH = 576;

// The pointer at a layout point, and whether the pixel at a layout point is red.
void MouseAt(float x, float y) {
  mouse(static_cast<int>(x * kW / 512), static_cast<int>((512 - y) * kH / 512));
}
bool RedAt(float x, float y) { return IsRed(static_cast<int>(x * kW / 512), static_cast<int>(y * kH / 512)); }

// The arrow cursor is a red picture, so the sprite is the only red on the screen.
struct Frames : ::testing::Test {
  unsigned int saved_arrow = 0;
  unsigned int red = 0;

  void SetUp() override {
    InstallFrameDriver();
    ResizeTestWindow(kW, kH);
    reshape(kW, kH);
    saved_arrow = Cursor::arrow;
    red = SolidTestTexture(255, 0, 0, 255, 2);
    Cursor::arrow = red;
    input_record.button_down = false;
    RunFrame();
  }
  void TearDown() override {
    Cursor::arrow = saved_arrow;
    glDeleteTextures(1, &red);
    input_record.button_down = false;
    ResizeTestWindow(512, 512);
    reshape(512, 512);
    RemoveFrameDriver();
  }
};
}  // namespace

TEST_F(Frames, PointerCornersMapToLayoutCorners) {
  // Window pixel (0, 0) is the layout's top left (0, 512); (W, H) its bottom right (512, 0).
  // The arrow is 28 x 60 units centred on the point, so a quarter of it shows in the corner.
  screens.cursor = red + 1000;  // whatever the last frame chose, each frame starts from the arrow
  mouse(0, 0);
  RunFrame();
  EXPECT_TRUE(RedAt(2, 509));
  EXPECT_TRUE(RedAt(12, 484));
  EXPECT_FALSE(RedAt(16, 509));
  EXPECT_FALSE(RedAt(2, 480));
  EXPECT_FALSE(RedAt(500, 5));

  mouse(kW, kH);
  RunFrame();
  EXPECT_TRUE(RedAt(509, 2));
  EXPECT_TRUE(RedAt(499, 27));
  EXPECT_FALSE(RedAt(495, 2));
  EXPECT_FALSE(RedAt(509, 31));
  EXPECT_FALSE(RedAt(2, 509));
}

// A window of another shape shows the picture in its largest 16:9 box, centred, with clear bars
// beside it or above and below it, and the pointer is mapped through the same box: at the box's
// top left corner it puts the arrow's quarter into the box's corner, and none of it into the bar.
TEST_F(Frames, OtherWindowShapesShowThePictureInA16By9BoxWithBars) {
  struct Case {
    int w, h;
    int box_x, box_y, box_w, box_h;  // y from the bottom, as the pixels are read
  };
  const Case cases[] = {{640, 480, 0, 60, 640, 360}, {1280, 1024, 0, 152, 1280, 720},
                        {1024, 512, 56, 0, 910, 512}, {512, 512, 0, 112, 512, 288}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    ResizeTestWindow(c.w, c.h);
    reshape(c.w, c.h);
    const int top = c.h - c.box_y - c.box_h;
    mouse(c.box_x, top);  // the box's top left corner
    RunFrame();
    // The arrow's quarter, 14 x 30 units, in the box's corner, in pixels of the box.
    const float ux = c.box_w / 512.0f, uy = c.box_h / 512.0f;
    const int left = c.box_x, upper = c.box_y + c.box_h - 1;
    EXPECT_TRUE(IsRed(left + static_cast<int>(2 * ux), upper - static_cast<int>(2 * uy)));
    EXPECT_TRUE(IsRed(left + static_cast<int>(12 * ux), upper - static_cast<int>(28 * uy)));
    EXPECT_FALSE(IsRed(left + static_cast<int>(16 * ux), upper - static_cast<int>(2 * uy)));
    EXPECT_FALSE(IsRed(left + static_cast<int>(2 * ux), upper - static_cast<int>(32 * uy)));
    // Nothing of it past the box's edges, in the bars.
    if (c.box_y > 0) EXPECT_FALSE(IsRed(left + static_cast<int>(4 * ux), upper + 2));
    if (c.box_x > 0) EXPECT_FALSE(IsRed(left - 2, upper - static_cast<int>(4 * uy)));
    // Its 28 units across at the box's centre: the unit is the box's, not the window's.
    mouse(c.box_x + c.box_w / 2, top + c.box_h / 2);
    RunFrame();
    const int cx = c.box_x + c.box_w / 2, cy = c.box_y + c.box_h / 2;
    EXPECT_TRUE(IsRed(cx - static_cast<int>(12 * ux), cy));
    EXPECT_TRUE(IsRed(cx + static_cast<int>(12 * ux), cy));
    EXPECT_FALSE(IsRed(cx - static_cast<int>(16 * ux), cy));
    EXPECT_FALSE(IsRed(cx + static_cast<int>(16 * ux), cy));
    EXPECT_TRUE(IsRed(cx, cy + static_cast<int>(28 * uy)));
    EXPECT_FALSE(IsRed(cx, cy + static_cast<int>(32 * uy)));
  }
}

TEST_F(Frames, OtherCursorsAreSmallerAndTheTakeCursorHangsBelowThePointer) {
  // The real menu screen picks Cursor::skill while the pointer is over its third (credits)
  // button; the buttons here are hidden, so only the sprite draws.
  std::vector<GUILab::Button> saved_buttons;
  saved_buttons.swap(menu.buttons);
  menu.buttons.emplace_back(0u, 450.0f, 450.0f, 10.0f, 10.0f);
  menu.buttons.emplace_back(0u, 450.0f, 400.0f, 10.0f, 10.0f);
  menu.buttons.emplace_back(0u, 100.0f, 300.0f, 30.0f, 30.0f);
  for (GUILab::Button& b : menu.buttons) b.hidden = true;
  const bool saved_menu = screens.show_menu;
  const unsigned int saved_skill = Cursor::skill, saved_take = Cursor::take;
  const unsigned int green = SolidTestTexture(0, 255, 0, 255, 2),
                     blue = SolidTestTexture(0, 0, 255, 255, 2);
  screens.show_menu = true;
  Cursor::arrow = green;
  Cursor::skill = red;
  MouseAt(100, 300);

  // 14 x 30 units scaled by 1.2 is 16.8 x 36: columns 91.6 to 108.4 and rows centre - 18 to
  // centre + 18. The take cursor is moved down 15 units before it is scaled.
  struct Case { bool skill_is_take; int centre_y; };
  const Case cases[] = {{false, 300}, {true, 285}};
  for (const Case& c : cases) {
    Cursor::take = c.skill_is_take ? red : blue;
    RunFrame();
    ASSERT_EQ(screens.cursor, red);
    const int cy = c.centre_y;
    EXPECT_TRUE(RedAt(92, cy)) << cy;
    EXPECT_TRUE(RedAt(107.5f, cy)) << cy;
    EXPECT_FALSE(RedAt(90.5f, cy)) << cy;
    EXPECT_FALSE(RedAt(109, cy)) << cy;
    EXPECT_TRUE(RedAt(100, cy - 17)) << cy;
    EXPECT_TRUE(RedAt(100, cy + 17)) << cy;
    EXPECT_FALSE(RedAt(100, cy - 19)) << cy;
    EXPECT_FALSE(RedAt(100, cy + 19)) << cy;
  }

  Cursor::skill = saved_skill;
  Cursor::take = saved_take;
  screens.show_menu = saved_menu;
  menu.buttons.swap(saved_buttons);
  glDeleteTextures(1, &green);
  glDeleteTextures(1, &blue);
}

TEST_F(Frames, CursorBlendsAndTheFrameLeavesTheGLStateAsFound) {
  // A see-through cursor picture shows the screen below it: the sprite is blended.
  const unsigned int clear_red = SolidTestTexture(255, 0, 0, 0, 2);
  Cursor::arrow = clear_red;
  MouseAt(256, 256);
  float perspective[16], projection[16], modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, perspective);
  RunFrame();
  RunFrame();
  EXPECT_FALSE(RedAt(256, 256));

  // Every push is popped, the perspective of reshape survives, and blending and depth writes are
  // as the frame found them, frame after frame.
  GLint modelview_depth = 0, projection_depth = 0, mode = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview_depth);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection_depth);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(modelview_depth, 1);
  EXPECT_EQ(projection_depth, 1);
  EXPECT_EQ(mode, GL_MODELVIEW);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(projection[i], perspective[i]) << i;
    EXPECT_EQ(modelview[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
  }
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLboolean depth_writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
  EXPECT_EQ(depth_writes, GL_TRUE);
  Cursor::arrow = red;
  glDeleteTextures(1, &clear_red);
}

namespace {
// The click effect as one emitter that waits forever before it emits: drawing it only records
// where it stands and how long ago it was last reset.
KelvaneParticlesFX& WatchClickEffect() {
  FX::cursor.emitters.clear();
  FX::cursor.emitters.emplace_back();
  KelvaneParticlesFX& e = FX::cursor.emitters.back();
  e.enabled = true;
  e.time_delay = 1e9f;
  return e;
}
}  // namespace

TEST_F(Frames, OneClickSoundAndEffectRestartPerPress) {
  KelvaneParticlesFX& fx = WatchClickEffect();
  MouseAt(100, 100);
  RunFrame();
  EXPECT_TRUE(plays.empty());

  mouse_event(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 412);
  RunFrame();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].slot, 7);
  EXPECT_EQ(plays[0].file, "click.wav");
  EXPECT_FALSE(plays[0].loop);
  EXPECT_EQ(plays[0].gain, 0.5f);
  EXPECT_EQ(fx.origin.x, 100.0f);
  EXPECT_EQ(fx.origin.y, 100.0f);
  EXPECT_EQ(fx.elapsed, 0.016f);  // reset, then one frame's step

  // Holding the button, even while moving, neither plays nor restarts anything; the effect stays
  // where the press was and runs on.
  MouseAt(300, 300);
  RunFrame();
  RunFrame();
  EXPECT_EQ(plays.size(), 1u);
  EXPECT_EQ(fx.origin.x, 100.0f);
  EXPECT_EQ(fx.origin.y, 100.0f);
  EXPECT_FLOAT_EQ(fx.elapsed, 0.048f);

  mouse_event(GLUT_LEFT_BUTTON, GLUT_UP, 300, 212);
  RunFrame();
  EXPECT_EQ(plays.size(), 1u);
  EXPECT_FLOAT_EQ(fx.elapsed, 0.064f);  // still drawn after the release
  mouse_event(GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 212);
  RunFrame();
  EXPECT_EQ(plays.size(), 2u);
  EXPECT_EQ(fx.origin.x, 300.0f);
  EXPECT_EQ(fx.origin.y, 300.0f);
  EXPECT_EQ(fx.elapsed, 0.016f);

  // A release and press between two frames is never seen: the frame reads the button's state.
  mouse_event(GLUT_LEFT_BUTTON, GLUT_UP, 300, 212);
  mouse_event(GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 212);
  RunFrame();
  EXPECT_EQ(plays.size(), 2u);
  mouse_event(GLUT_LEFT_BUTTON, GLUT_UP, 300, 212);
  RunFrame();
  FX::cursor.emitters.clear();
}

// A tap whose press and release both come between two frames: that frame sees the button down
// (one click), the next one sees it up; a press and release around a frame are as before.
TEST_F(Frames, TapBetweenTwoFramesIsOneClick) {
  mouse(100, 412);
  RunFrame();
  plays.clear();
  for (int tap = 1; tap <= 3; ++tap) {
    mouse_event(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 412);
    mouse_event(GLUT_LEFT_BUTTON, GLUT_UP, 100, 412);
    EXPECT_TRUE(input_record.button_down);
    RunFrame();
    EXPECT_EQ(plays.size(), static_cast<size_t>(tap));
    EXPECT_FALSE(input_record.button_down);
    EXPECT_TRUE(GUILab_inf::touch) << "the frame saw the button down";
    RunFrame();
    EXPECT_FALSE(GUILab_inf::touch);
  }
  mouse_event(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 412);
  RunFrame();
  mouse_event(GLUT_LEFT_BUTTON, GLUT_UP, 100, 412);
  EXPECT_FALSE(input_record.button_down);
  RunFrame();
  EXPECT_EQ(plays.size(), 4u);
  FX::cursor.emitters.clear();
}

TEST(ClickEffectBeforeFirstPress, IsNotDrawn) {
  // Runs in a fresh process, so that no press has happened yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFrameDriver();
        KelvaneParticlesFX& fx = WatchClickEffect();
        mouse(50, 50);
        RunFrame();
        RunFrame();
        bool untouched = fx.elapsed == 0.0f && plays.empty();
        mouse_event(GLUT_LEFT_BUTTON, GLUT_DOWN, 50, 50);
        RunFrame();
        bool drawn = fx.elapsed > 0.0f && plays.size() == 1;
        // _Exit: no leak check at the end of this forked child, whose renderer and sound threads
        // the sanitizer's tracer cannot always stop (it died with signal 11 so); the parent checks.
        std::_Exit(untouched && drawn ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

namespace {
struct ScreenCase {
  bool menu, skills, credits, helps;
  int expected;  // which layout's background fills the screen: 0 menu, 1 skills, 2 credits, 3 help
};
}  // namespace

TEST_F(Frames, ExactlyOneScreenIsDrawnFirstFlagFirst) {
  // Each layout gets a full-screen background of its own colour; the game screen is not set up.
  GUILab* layouts[] = {&menu, &skills, &credits, &helps};
  const unsigned char colours[4][3] = {{0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
  unsigned int textures[4];
  unsigned int saved[4];
  for (int i = 0; i < 4; ++i) {
    textures[i] = SolidTestTexture(colours[i][0], colours[i][1], colours[i][2], 255, 2);
    saved[i] = layouts[i]->background;
    layouts[i]->SetBackground(textures[i]);
  }
  const bool saved_flags[4] = {screens.show_menu, screens.show_skills, screens.show_credits, screens.show_helps};
  const ScreenCase cases[] = {
      {true, true, true, true, 0}, {true, false, false, false, 0}, {false, true, true, true, 1},
      {false, false, true, true, 2}, {false, false, false, true, 3}, {false, true, false, true, 1},
  };
  mouse(0, 0);  // the cursor out of the way, in the top left corner
  for (const ScreenCase& c : cases) {
    screens.show_menu = c.menu;
    screens.show_skills = c.skills;
    screens.show_credits = c.credits;
    screens.show_helps = c.helps;
    RunFrame();
    TestPixel p = ReadTestPixel(256, 256);
    EXPECT_EQ(p.r, colours[c.expected][0]) << c.expected;
    EXPECT_EQ(p.g, colours[c.expected][1]) << c.expected;
    EXPECT_EQ(p.b, colours[c.expected][2]) << c.expected;
    EXPECT_TRUE(RedAt(2, 509));  // the cursor is drawn over every screen
  }
  screens.show_menu = saved_flags[0];
  screens.show_skills = saved_flags[1];
  screens.show_credits = saved_flags[2];
  screens.show_helps = saved_flags[3];
  for (int i = 0; i < 4; ++i) {
    layouts[i]->SetBackground(saved[i]);
    glDeleteTextures(1, &textures[i]);
  }
}
