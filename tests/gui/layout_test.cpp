// Layouts: loading from files, drawing with their pictures, and which button answers the pointer.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

#include "draw/gl_state.h"
#include "gui/layout.h"
#include "support/gl_context.h"
#include "support/layout_writer.h"
#include "support/test_frame.h"
#include "support/test_paths.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

// Puts the pointer on layout point (X, Y) of a 512 x 512 window, in portrait.
void PointAt(int X, int Y) {
  GUILab::inputPortrait(true);
  GUILab::SetWindowSize(512, 512);
  GUILab::inputCursor(X, 512 - Y);
}

// Writes a layout file into the test's own folder and returns its path.
std::string WriteLayout(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  EXPECT_TRUE(WriteTestFile(path, bytes));
  return path;
}

}  // namespace

TEST(GUILabLoad, PicturesBackgroundAndButtonsDrawAsTheFileSays) {
  StartFrame();
  const std::string dir = ScratchDir("guilab_round_trip");
  const std::string path = WriteLayout(
      dir, "round.gui",
      LayoutBytes({SolidPicture(4, 4, 255, 0, 0), SolidPicture(2, 2, 0, 255, 0),
                   SolidPicture(1, 1, 0, 0, 255)},
                  1,
                  {{0, 100, 100, 20, 20, 0},   // red
                   {2, 110, 100, 20, 20, 0},   // blue, over the red one
                   {9, 300, 300, 50, 50, 1}}));  // no such picture, hidden
  GUILab layout;
  ASSERT_TRUE(layout.Load(path.c_str()));
  ASSERT_EQ(layout.textures.size(), 3u);
  for (unsigned int t : layout.textures) EXPECT_TRUE(glIsTexture(t));
  EXPECT_EQ(layout.background, layout.textures[1]);
  ASSERT_EQ(layout.buttons.size(), 3u);
  EXPECT_EQ(layout.buttons[0].icon, layout.textures[0]);
  EXPECT_EQ(layout.buttons[1].icon, layout.textures[2]);
  EXPECT_EQ(layout.buttons[2].icon, 0xFFFFFFFFu);  // an index past the pictures gives -1
  EXPECT_EQ(layout.buttons[1].position.x, 110.0f);
  EXPECT_EQ(layout.buttons[1].half_height, 20.0f);
  EXPECT_TRUE(layout.buttons[2].hidden);
  EXPECT_FALSE(layout.buttons[0].hidden);
  for (const GUILab::Button& b : layout.buttons) {
    EXPECT_FALSE(b.flip_x);
    EXPECT_FALSE(b.flip_y);
  }

  layout.Display();
  EXPECT_TRUE(PixelIs(2, 2, kGreen));      // the background fills the viewport
  EXPECT_TRUE(PixelIs(509, 509, kGreen));
  EXPECT_TRUE(PixelIs(85, 100, kRed));     // button 1 alone
  EXPECT_TRUE(PixelIs(115, 100, kBlue));   // button 2 lies over button 1
  EXPECT_TRUE(PixelIs(135, 100, kGreen));  // past both
  EXPECT_TRUE(PixelIs(300, 300, kGreen));  // the hidden button is not drawn
}

// Embedded pictures get the pack's texture set-up, and their first row is the bottom of the picture.
TEST(GUILabLoad, PicturesAreClampedNearestAndBottomRowFirst) {
  StartFrame();
  const std::string dir = ScratchDir("guilab_picture_setup");
  TestPicture two_rows{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};  // red row, then blue row
  GUILab layout;
  ASSERT_TRUE(layout.Load(WriteLayout(dir, "rows.gui", LayoutBytes({two_rows}, 0, {})).c_str()));
  ASSERT_EQ(layout.textures.size(), 1u);
  GLState::BindTexture(layout.textures[0]);
  const struct { GLenum name; GLint want; } params[] = {
      {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE}, {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE},
      {GL_TEXTURE_MIN_FILTER, GL_NEAREST}, {GL_TEXTURE_MAG_FILTER, GL_NEAREST}};
  for (const auto& p : params) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, p.name, &v);
    EXPECT_EQ(v, p.want) << p.name;
  }
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 2);
  layout.Display();
  EXPECT_TRUE(PixelIs(256, 250, kRed));   // the lower half of the window
  EXPECT_TRUE(PixelIs(256, 262, kBlue));  // the upper half
}

// A background of four colours, one per quarter, fills the window neither mirrored nor turned.
TEST(GUILabDisplay, BackgroundKeepsItsLeftAndRight) {
  StartFrame();
  const std::string dir = ScratchDir("guilab_background_sides");
  // Bottom row red, green; top row blue, white.
  TestPicture quarters{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
  GUILab layout;
  ASSERT_TRUE(layout.Load(WriteLayout(dir, "sides.gui", LayoutBytes({quarters}, 0, {})).c_str()));
  layout.Display();
  EXPECT_TRUE(PixelIs(128, 128, kRed));
  EXPECT_TRUE(PixelIs(384, 128, kGreen));
  EXPECT_TRUE(PixelIs(128, 384, kBlue));
  EXPECT_TRUE(PixelIs(384, 384, kWhite));
}

TEST(GUILabLoad, SecondLoadDeletesFirstTexturesAndReplacesEverything) {
  StartFrame();
  const std::string dir = ScratchDir("guilab_reload");
  const std::string first = WriteLayout(
      dir, "a.gui",
      LayoutBytes({SolidPicture(1, 1, 1, 1, 1), SolidPicture(1, 1, 2, 2, 2)}, 0,
                  {{0, 1, 1, 1, 1, 0}, {1, 2, 2, 2, 2, 0}}));
  const std::string second =
      WriteLayout(dir, "b.gui", LayoutBytes({SolidPicture(1, 1, 3, 3, 3)}, 0, {{0, 9, 9, 9, 9, 1}}));
  GUILab layout;
  ASSERT_TRUE(layout.Load(first.c_str()));
  const std::vector<unsigned int> old = layout.textures;
  layout.SetBackground(12345);
  ASSERT_TRUE(layout.Load(second.c_str()));
  for (unsigned int t : old) EXPECT_FALSE(glIsTexture(t));
  ASSERT_EQ(layout.textures.size(), 1u);
  EXPECT_EQ(layout.background, layout.textures[0]);
  ASSERT_EQ(layout.buttons.size(), 1u);
  EXPECT_EQ(layout.buttons[0].position.x, 9.0f);

  // A missing file empties the layout but keeps the background.
  layout.SetBackground(77);
  const std::vector<unsigned int> kept = layout.textures;
  EXPECT_FALSE(layout.Load((dir + "/missing.gui").c_str()));
  EXPECT_FALSE(glIsTexture(kept[0]));
  EXPECT_TRUE(layout.textures.empty());
  EXPECT_TRUE(layout.buttons.empty());
  EXPECT_EQ(layout.background, 77u);
  EXPECT_EQ(layout.GetButton(1), nullptr);
  PointAt(9, 9);
  EXPECT_EQ(layout.Event(GUILab::kHover), 0);
}

// A short or absurd file gives what was read before it went wrong, and Load says so.
TEST(GUILabLoad, ShortOrAbsurdFilesKeepWhatWasRead) {
  StartFrame();
  const std::string dir = ScratchDir("guilab_short");
  std::string absurd_buttons;
  PutI32(absurd_buttons, 1);
  PutPicture(absurd_buttons, SolidPicture(1, 1, 5, 5, 5));
  PutI32(absurd_buttons, 0);
  PutI32(absurd_buttons, 0x7FFFFFFF);
  PutButton(absurd_buttons, {0, 10, 10, 5, 5, 0});
  PutButton(absurd_buttons, {0, 20, 20, 5, 5, 0});

  const std::string whole = LayoutBytes({SolidPicture(1, 1, 5, 5, 5)}, 0, {});
  const std::string no_background = whole.substr(0, 4 + 8 + 4 + 260);

  GUILab layout;
  ASSERT_FALSE(layout.Load(WriteLayout(dir, "absurd.gui", absurd_buttons).c_str()));
  EXPECT_EQ(layout.textures.size(), 1u);
  EXPECT_EQ(layout.background, layout.textures[0]);
  ASSERT_EQ(layout.buttons.size(), 2u);
  EXPECT_EQ(layout.buttons[1].position.x, 20.0f);

  // A picture wider than GL allows gets an empty texture; the pictures after it keep their places.
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  const std::string too_wide =
      LayoutBytes({SolidPicture(uint32_t(max_size) + 1, 1, 9, 9, 9), SolidPicture(1, 1, 0, 0, 255)},
                  1, {{1, 100, 100, 20, 20, 0}});
  ASSERT_TRUE(layout.Load(WriteLayout(dir, "wide.gui", too_wide).c_str()));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  ASSERT_EQ(layout.textures.size(), 2u);
  EXPECT_EQ(layout.background, layout.textures[1]);
  EXPECT_EQ(layout.buttons[0].icon, layout.textures[1]);
  layout.Display();
  EXPECT_TRUE(PixelIs(100, 100, kBlue));

  layout.SetBackground(42);
  ASSERT_FALSE(layout.Load(WriteLayout(dir, "short.gui", no_background).c_str()));
  EXPECT_EQ(layout.textures.size(), 1u);
  EXPECT_EQ(layout.background, 42u);  // the file never named one
  EXPECT_TRUE(layout.buttons.empty());
}

TEST(GUILabDisplay, LeavesMatricesAndStateAsDescribed) {
  StartFrame();
  GUILab layout;
  unsigned int tex = MakeTestTexture(1, 1, {255, 255, 255, 255});
  layout.SetBackground(tex);
  layout.buttons.push_back(GUILab::Button(tex, 256, 256, 30, 30));

  GLState::MatrixMode(GL_PROJECTION);
  GLState::Perspective(60, 1, 0.01, 9999);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::Translate(1, 2, 3);
  GLState::Enable(GL_FOG);
  GLState::Enable(GL_LIGHTING);
  GLfloat projection_before[16], modelview_before[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection_before);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview_before);
  GLint projection_depth = 0, modelview_depth = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection_depth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview_depth);

  layout.Display();

  GLfloat projection_after[16], modelview_after[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection_after);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview_after);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(projection_after[i], projection_before[i]) << i;
    EXPECT_EQ(modelview_after[i], modelview_before[i]) << i;
  }
  GLint value = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &value);
  EXPECT_EQ(value, projection_depth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
  EXPECT_EQ(value, modelview_depth);
  glGetIntegerv(GL_MATRIX_MODE, &value);
  EXPECT_EQ(value, GL_MODELVIEW);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  glDeleteTextures(1, &tex);
}

class GUILabEvent : public ::testing::Test {
 protected:
  void SetUp() override {
    // No pictures, so loading needs no GL. Buttons 1 and 2 overlap; 2 is hidden.
    const std::string dir = ScratchDir("guilab_event");
    const std::string path = dir + "/event.gui";
    ASSERT_TRUE(WriteTestFile(path, LayoutBytes({}, 0,
                                                {{0, 100, 100, 50, 50, 0},
                                                 {0, 120, 100, 50, 50, 1},
                                                 {0, 400, 400, 10, 10, 0}})));
    ASSERT_TRUE(layout.Load(path.c_str()));
    GUILab::inputTouch(false);
  }
  GUILab layout;
};

TEST_F(GUILabEvent, LastPassingButtonWinsAndHiddenOnesAnswer) {
  const struct { int X, Y, hover; } cases[] = {
      {60, 100, 1},   // button 1 alone
      {90, 100, 2},   // both: the later one wins
      {160, 100, 2},  // the hidden one alone
      {400, 400, 3},
      {300, 300, 0},
  };
  for (const auto& c : cases) {
    PointAt(c.X, c.Y);
    GUILab::inputTouch(false);
    EXPECT_EQ(layout.Event(GUILab::kHover), c.hover) << c.X << "," << c.Y;
    EXPECT_EQ(layout.Event(GUILab::kHeld), 0) << c.X << "," << c.Y;
    EXPECT_EQ(layout.Event(GUILab::kClick), 0) << c.X << "," << c.Y;
    GUILab::inputTouch(true);  // pressed in this frame
    EXPECT_EQ(layout.Event(GUILab::kHeld), c.hover) << c.X << "," << c.Y;
    EXPECT_EQ(layout.Event(GUILab::kClick), c.hover) << c.X << "," << c.Y;
    GUILab::inputTouch(true);  // still held
    EXPECT_EQ(layout.Event(GUILab::kHeld), c.hover) << c.X << "," << c.Y;
    EXPECT_EQ(layout.Event(GUILab::kClick), 0) << c.X << "," << c.Y;
    for (int other : {0, 4, -1, 100}) EXPECT_EQ(layout.Event(other), 0) << other;
  }
}

TEST_F(GUILabEvent, ButtonAndTextureLookupsStayInRange) {
  EXPECT_EQ(layout.GetButton(0), nullptr);
  EXPECT_EQ(layout.GetButton(-1), nullptr);
  EXPECT_EQ(layout.GetButton(4), nullptr);
  ASSERT_NE(layout.GetButton(1), nullptr);
  EXPECT_EQ(layout.GetButton(1), &layout.buttons[0]);
  EXPECT_EQ(layout.GetButton(3)->position.x, 400.0f);
  EXPECT_EQ(layout.GetTextureByIndex(-1), -1);
  EXPECT_EQ(layout.GetTextureByIndex(0), -1);
  // No pictures, background index 0: the background is -1.
  EXPECT_EQ(layout.background, 0xFFFFFFFFu);
}

TEST(GUILabInput, TouchGoesDownOnlyOnTheFirstFrame) {
  GUILab::inputTouch(false);
  const struct { bool down, s_touch; } frames[] = {
      {true, true}, {true, false}, {true, false}, {false, false}, {false, false}, {true, true}};
  for (const auto& f : frames) {
    GUILab::inputTouch(f.down);
    EXPECT_EQ(GUILab_inf::touch, f.down);
    EXPECT_EQ(GUILab_inf::s_touch, f.s_touch);
  }
  GUILab::inputPortrait(true);
  EXPECT_FALSE(GUILab_inf::landscape);
  GUILab::inputPortrait(false);
  EXPECT_TRUE(GUILab_inf::landscape);
  GUILab::inputPortrait(true);
  GUILab::SetWindowSize(640, 480);
  EXPECT_EQ(GUILab_inf::device_w, 640);
  EXPECT_EQ(GUILab_inf::device_h, 480);
  GUILab::inputCursor(-3, 700);
  EXPECT_EQ(GUILab_inf::cursor.x, -3.0f);
  EXPECT_EQ(GUILab_inf::cursor.y, 700.0f);
}

namespace {

// A background of changing colours, uploaded as the pack's pictures are.
unsigned int UploadBackground() {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 16; ++x) {
      rgba.insert(rgba.end(), {static_cast<unsigned char>(15 * x), static_cast<unsigned char>(28 * y), 170, 255});
    }
  }
  return UploadPackPicture(16, 9, rgba);
}

// A bar picture of changing opaque colours, but for the one texel given the alpha given.
std::vector<unsigned char> BarPicture(unsigned char odd_alpha) {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      rgba.insert(rgba.end(), {static_cast<unsigned char>(30 * x), 90, static_cast<unsigned char>(60 * y),
                               static_cast<unsigned char>(x == 5 && y == 2 ? odd_alpha : 255)});
    }
  }
  return rgba;
}

// The layout drawn over a magenta clear, and the fragments it drew.
std::vector<unsigned char> DisplayLayout(GUILab& layout, int width, int height, const float colour[4],
                                         GLuint* fragments) {
  StartFrame(width, height);
  GLState::ClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::Color(colour[0], colour[1], colour[2], colour[3]);
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  layout.Display();
  glEndQuery(GL_SAMPLES_PASSED);
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, fragments);
  glDeleteQueries(1, &query);
  GLState::Color(1, 1, 1, 1);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  return ReadTestWindow(width, height);
}

}  // namespace

// Under a button that paints the window's bottom rows whole with an opaque picture (the tray bar)
// the background is left out, and the window comes out exactly as with the background drawn
// whole: turned or tinted too, with a translucent button between them and one over the bar. A
// bar that lets anything through (a texel of alpha 254, a translucent colour), does not reach
// across, or is hidden, has the whole background under it.
TEST(GUILabDisplay, BackgroundLeftOutOnlyUnderAWholeOpaqueBottomBar) {
  RequireGLContext();
  const unsigned int background = UploadBackground();
  const unsigned int opaque_bar = UploadPackPicture(8, 4, BarPicture(255));
  const unsigned int leaky_bar = UploadPackPicture(8, 4, BarPicture(254));
  // The same pictures not made by the pack's upload: drawn as they are, with the background whole.
  const unsigned int plain_bar = MakeTestTexture(8, 4, BarPicture(255));
  const unsigned int plain_leaky_bar = MakeTestTexture(8, 4, BarPicture(254));
  const unsigned int glass = SolidTestTexture(40, 220, 90, 120);
  const struct {
    const char* what;
    int width, height;
    float x, y, half_width, half_height;
    bool landscape, leaky, hidden;
    float colour[4];
    bool left_out;
  } cases[] = {
      {"the tray bar at 1280 x 720", 1280, 720, 256, 20, 256, 20, false, false, false, {1, 1, 1, 1}, true},
      {"an odd window, tinted red", 333, 211, 256, 20.3f, 256, 20.3f, false, false, false, {1, 0, 0, 1}, true},
      {"landscape", 400, 300, 20, 256, 20, 256, true, false, false, {1, 1, 1, 1}, true},
      {"a texel of alpha 254", 640, 480, 256, 20, 256, 20, false, true, false, {1, 1, 1, 1}, false},
      {"a translucent colour", 640, 480, 256, 20, 256, 20, false, false, false, {1, 1, 1, 0.6f}, false},
      {"short of the right edge", 640, 480, 250, 20, 250, 20, false, false, false, {1, 1, 1, 1}, false},
      {"hidden", 640, 480, 256, 20, 256, 20, false, false, true, {1, 1, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GUILab::inputPortrait(!c.landscape);
    GUILab cut, whole;
    for (GUILab* layout : {&cut, &whole}) {
      layout->background = background;
      layout->buttons.emplace_back(glass, c.landscape ? 30 : 200, c.landscape ? 200 : 30, 40, 40);
      const unsigned int bar = layout == &cut ? (c.leaky ? leaky_bar : opaque_bar) : (c.leaky ? plain_leaky_bar : plain_bar);
      layout->buttons.emplace_back(bar, c.x, c.y, c.half_width, c.half_height);
      layout->buttons.back().hidden = c.hidden;
      layout->buttons.emplace_back(glass, 300, 300, 30, 260);
    }
    GLuint cut_fragments = 0, whole_fragments = 0;
    const std::vector<unsigned char> from_whole = DisplayLayout(whole, c.width, c.height, c.colour, &whole_fragments);
    const std::vector<unsigned char> from_cut = DisplayLayout(cut, c.width, c.height, c.colour, &cut_fragments);
    GUILab::inputPortrait(true);
    EXPECT_EQ(DifferentValues(from_whole, from_cut), 0);
    if (c.left_out) {
      EXPECT_LT(cut_fragments + static_cast<GLuint>(c.width * 2), whole_fragments);
    } else {
      EXPECT_EQ(cut_fragments, whole_fragments);
    }
  }
  glDeleteTextures(1, &plain_bar);
  glDeleteTextures(1, &plain_leaky_bar);
  glDeleteTextures(1, &glass);
}

namespace {

// A 4-sample frame buffer of width x height for the layout to draw into, as a driver may give a
// window that asked for no multisampling; Resolve() reads it back as one colour a pixel.
struct MultisampledTarget {
  int width, height;
  GLuint samples_fbo = 0, samples = 0, resolved_fbo = 0, resolved = 0;
  MultisampledTarget(int w, int h) : width(w), height(h) {
    glGenRenderbuffers(1, &samples);
    glBindRenderbuffer(GL_RENDERBUFFER, samples);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, w, h);
    glGenFramebuffers(1, &samples_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, samples);
    glGenRenderbuffers(1, &resolved);
    glBindRenderbuffer(GL_RENDERBUFFER, resolved);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &resolved_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_fbo);
  }
  ~MultisampledTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &samples_fbo);
    glDeleteFramebuffers(1, &resolved_fbo);
    glDeleteRenderbuffers(1, &samples);
    glDeleteRenderbuffers(1, &resolved);
  }
  std::vector<unsigned char> Resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo);
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, samples_fbo);
    return rgba;
  }
};

}  // namespace

// In a multisampled window a row is left out under the bar only where the bar covers all of every
// pixel: at 640 x 484 the bar's top edge runs through row 37, which the bar covers at its centre
// but not at every sample, and the background must still show there.
TEST(GUILabDisplay, MultisampledBackgroundLeftOutOnlyWhereTheBarCoversEverySample) {
  RequireGLContext();
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  if (max_samples < 4) GTEST_SKIP() << "this GL has no 4-sample frame buffers";
  const unsigned int background = UploadBackground();
  const unsigned int opaque_bar = UploadPackPicture(8, 4, BarPicture(255));
  // Clamped as the pack's pictures are: a pixel the bar covers only in part is shaded at its
  // centre, outside the bar, where a repeating picture would give its bottom row instead.
  const unsigned int plain_bar = MakeTestTexture(8, 4, BarPicture(255));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const struct {
    int width, height;
  } windows[] = {{640, 484}, {1280, 720}, {333, 211}, {640, 480}};
  for (const auto& w : windows) {
    SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
    std::vector<unsigned char> pictures[2];
    for (int i = 0; i < 2; ++i) {
      GUILab layout;
      layout.background = background;
      layout.buttons.emplace_back(i == 0 ? opaque_bar : plain_bar, 256, 20, 256, 20);
      StartFrame();
      MultisampledTarget target(w.width, w.height);
      GLState::Viewport(0, 0, w.width, w.height);
      GLState::ClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      // The copy of the cut layout must really take the cut.
      if (i == 0) {
        EXPECT_GT(layout.buttons[0].OpaqueBottomRows(), 0);
      }
      layout.Display();
      pictures[i] = target.Resolve();
    }
    EXPECT_EQ(DifferentValues(pictures[0], pictures[1]), 0);
  }
  glDeleteTextures(1, &plain_bar);
  StartFrame();
}

namespace {

struct PlacedButton {
  unsigned int icon;
  float x, y, half_width, half_height;
  bool hidden = false;
};

std::vector<GUILab::Button> MakeButtons(const std::vector<PlacedButton>& placed) {
  std::vector<GUILab::Button> buttons;
  for (const PlacedButton& p : placed) {
    buttons.emplace_back(p.icon, p.x, p.y, p.half_width, p.half_height);
    buttons.back().hidden = p.hidden;
  }
  return buttons;
}

}  // namespace

// Drawn in that order, translucent buttons that overlap within a burrow and lie apart across
// burrows give the very window that file order gives: upright and turned, mirrored, off the grid;
// a hidden button is left out, whatever it lies over.
TEST(ButtonDrawingOrderTest, SameWindowAsFileOrder) {
  RequireGLContext();
  const unsigned int hole = SolidTestTexture(200, 120, 40, 150, 4);
  const unsigned int seat = MakeTestTexture(2, 2, {255, 255, 255, 128, 20, 60, 230, 200, 250, 0, 90, 90, 0, 0, 0, 0});
  const unsigned int sign = SolidTestTexture(30, 200, 220, 170);
  std::vector<PlacedButton> placed;
  for (int h = 0; h < 4; ++h) {
    const float x = 60.3f + 120.0f * static_cast<float>(h);
    placed.push_back({hole, x, 100.7f, 40.2f, 45.1f});
    for (int s = 0; s < 3; ++s) {
      const float half_width = s == h ? -9.3f : 9.3f;  // a negative size spans the same box, mirrored
      placed.push_back({seat, x - 20.0f + 20.0f * static_cast<float>(s), 90.2f + 7.0f * static_cast<float>(s), half_width, 11.6f});
    }
    placed.push_back({sign, x + 30.0f, 140.1f, 12.0f, 8.0f});
  }
  placed.push_back({seat, 180.4f, 135.0f, 30.0f, 5.0f});  // across two burrows' signs and a hole: stays last
  placed.push_back({sign, 100.0f, 100.0f, 200.0f, 200.0f, true});  // hidden over everything: left out
  for (bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    GUILab::inputPortrait(!landscape);
    GUILab layout;
    layout.background = 0;
    layout.buttons = MakeButtons(placed);
    layout.buttons[5].flip_x = layout.buttons[7].flip_y = true;
    std::vector<int> file_order(layout.buttons.size());
    for (std::size_t i = 0; i < file_order.size(); ++i) file_order[i] = static_cast<int>(i);
    file_order.pop_back();  // the hidden one
    const std::vector<int> order = ButtonDrawingOrder(layout.buttons);
    EXPECT_NE(order, file_order) << "nothing was moved";
    EXPECT_EQ(order.size(), file_order.size());
    StartFrame(640, 480);
    for (GUILab::Button& b : layout.buttons) b.Display();
    const std::vector<unsigned char> in_file_order = ReadTestWindow(640, 480);
    StartFrame(640, 480);
    layout.Display();
    EXPECT_EQ(DifferentValues(in_file_order, ReadTestWindow(640, 480)), 0);
    EXPECT_GT(DifferentValues(in_file_order, std::vector<unsigned char>(in_file_order.size(), 0)), 10000);
  }
  GUILab::inputPortrait(true);
  glDeleteTextures(1, &hole);
  glDeleteTextures(1, &seat);
  glDeleteTextures(1, &sign);
}
