// What the world puts on screen, read back from the test window: the rabbit's mirror, carrots, bursts.
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "app/frame.h"
#include "assets/texture_tables.h"
#include "game/carrot_burst.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_textures.h"
#include "world_fixture.h"

namespace {
// A 2 x 1 picture: red on its left half, blue on its right half.
unsigned int RedBlueTexture() {
  static unsigned int name = 0;
  if (name == 0) name = MakeTestTexture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  return name;
}

// The game's drawing state: layout space over the 512 x 512 window, black background.
void BeginGameFrame() {
  ResizeTestWindow(512, 512);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetLayoutProjection();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

enum Colour { kBlack, kRed, kBlue, kOther };
Colour At(int x, int y) {
  const TestPixel p = ReadTestPixel(x, y);
  if (p.r > 200 && p.g < 50 && p.b < 50) return kRed;
  if (p.b > 200 && p.r < 50 && p.g < 50) return kBlue;
  if (p.r < 20 && p.g < 20 && p.b < 20) return kBlack;
  return kOther;
}
}  // namespace

TEST_F(WorldTest, RabbitIsMirroredWhenRunningRightAndKeepsItWhileResting) {
  const unsigned int tex = RedBlueTexture();
  for (unsigned int& t : rabbit_run) t = tex;
  for (unsigned int& t : rabbit_run_wc) t = tex;
  struct Case {
    float destination;
    Colour left_side;  // what the rabbit's left half shows
  };
  // Running to smaller x the picture is drawn as it is (red left); to larger x mirrored.
  for (Case c : {Case{100.0f, kRed}, Case{400.0f, kBlue}}) {
    SCOPED_TRACE(c.destination);
    rabbits.clear();
    Rabbit& r = SendBait(c.destination);
    r.position.x = 256.0f;
    global_time = 0.0f;
    BeginGameFrame();
    r.Render();
    const Colour right_side = c.left_side == kRed ? kBlue : kRed;
    // 20 by 30 units around (256, 214): columns 246 to 265, rows 199 to 228.
    EXPECT_EQ(At(246, 214), c.left_side);
    EXPECT_EQ(At(265, 214), right_side);
    EXPECT_EQ(At(245, 214), kBlack);
    EXPECT_EQ(At(266, 214), kBlack);
    EXPECT_NE(At(256, 199), kBlack);
    EXPECT_NE(At(256, 228), kBlack);
    EXPECT_EQ(At(256, 198), kBlack);
    EXPECT_EQ(At(256, 229), kBlack);

    // Run there and settle: the last direction still mirrors the seated picture.
    for (int f = 0; f < 1000 && !r.resting; ++f) {
      global_time = 0.05f;
      r.Render();
    }
    ASSERT_TRUE(r.resting);
    BeginGameFrame();
    global_time = 0.0f;
    r.Render();
    const int x = static_cast<int>(r.position.x);
    EXPECT_EQ(At(x - 6, 214), c.left_side);
    EXPECT_EQ(At(x + 6, 214), right_side);
  }
}

TEST_F(WorldTest, CarrotStandsOnItsFootUntilCollected) {
  carrot_pattern = RedBlueTexture();
  carrots.resize(1);
  carrots[0].position.x = 100.0f;
  BeginGameFrame();
  glBindTexture(GL_TEXTURE_2D, carrot_pattern);
  carrots[0].Render();
  // 14 by 30 units, foot at y 190: columns 93 to 106, rows 190 to 219.
  EXPECT_NE(At(100, 190), kBlack);
  EXPECT_NE(At(100, 219), kBlack);
  EXPECT_EQ(At(100, 189), kBlack);
  EXPECT_EQ(At(100, 220), kBlack);
  EXPECT_NE(At(93, 205), kBlack);
  EXPECT_NE(At(106, 205), kBlack);
  EXPECT_EQ(At(92, 205), kBlack);
  EXPECT_EQ(At(107, 205), kBlack);

  carrots[0].collected = true;
  BeginGameFrame();
  glBindTexture(GL_TEXTURE_2D, carrot_pattern);
  carrots[0].Render();
  EXPECT_EQ(At(100, 205), kBlack);
}

TEST_F(WorldTest, FlyingCarrotsAreDrawnAndFadeOutAtTheCounter) {
  carrot_pattern = RedBlueTexture();
  carrots_eval = 1;
  SpawnCarrotsFX(vector3f(300.0f, 300.0f, 0.0f));
  BeginGameFrame();
  global_time = 0.0f;
  RenderCarrotsFX();
  const vector3f at = __spawn_carrots_fx.front().particles.front().position;
  EXPECT_NE(At(static_cast<int>(at.x), static_cast<int>(at.y)), kBlack);
  // Colour is back to opaque white and blending is off afterwards.
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  // Nearly home it is almost transparent.
  __spawn_carrots_fx.front().particles.front().position = vector3f(51.0f, 31.5f, 0.0f);
  BeginGameFrame();
  global_time = 0.0f;
  RenderCarrotsFX();
  const TestPixel p = ReadTestPixel(51, 31);
  EXPECT_LT(static_cast<int>(p.r) + p.b, 40);
}

TEST_F(WorldTest, RabbitPictureFollowsItsState) {
  RequireGLContext();
  for (unsigned int i = 0; i < 8; ++i) {
    rabbit_run[i] = 1001 + i;
    rabbit_run_wc[i] = 2001 + i;
  }
  rabbit_taken[0] = 3001;
  rabbit_taken[1] = 3002;
  struct Case {
    const char* what;
    float run_phase, taken_phase, dt;
    bool carrot, returning, resting, blink, taken;
    unsigned int picture;
  };
  const Case cases[] = {
      {"running", 2.0f, 0, 0, false, false, false, false, false, 1003},
      {"run cycle wraps", 5.9f, 0, 0.4f / 30.0f, false, false, false, false, false, 1001},
      {"last run picture", 5.5f, 0, 0, false, false, false, false, false, 1006},
      {"half a picture per unit run", 0.5f, 0, 2.0f / 30.0f, false, false, false, false, false, 1002},
      {"carrying home", 3.0f, 0, 0, true, true, false, false, false, 2004},
      {"carrot not yet reached", 3.0f, 0, 0, true, false, false, false, false, 1004},
      {"seated", 3.0f, 0, 0, false, true, true, false, false, 1007},
      {"seated, eyes shut", 3.0f, 0, 0, false, true, true, true, false, 1008},
      {"caught", 3.0f, 1.5f, 0, true, true, true, false, true, 3002},
      {"caught, phase wraps", 3.0f, 1.95f, 0.1f, false, false, false, false, true, 3001},
      {"caught, seven pictures a second", 3.0f, 0.4f, 0.1f, false, false, false, false, true, 3002},
  };
  holes[3].count = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rabbit& r = c.carrot ? SendForager(carrots[0]) : SendMover(3);
    r.destination.x = r.position.x + 200.0f;
    r.run_phase = c.run_phase;
    r.taken_phase = c.taken_phase;
    r.returning = c.returning;
    r.resting = c.resting;
    r.blink = c.blink;
    r.blink_time = 100.0f;
    r.taken = c.taken;
    global_time = c.dt;
    r.Render();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned int>(bound), c.picture);
  }
}

TEST_F(WorldTest, BaitGlowCoversMoreThanItsSafeZoneWhileTheBaitIsFree) {
  glow_pattern = WhiteTestTexture();
  Rabbit& bait = SendBait(256.0f);
  bait.position.x = 256.0f;
  global_time = 0.02f;
  BeginGameFrame();
  RenderBaitGlows();
  const TestPixel inside = ReadTestPixel(256 + 112, 199);
  // Between the low and high of the pulse, over black.
  EXPECT_GT(inside.r, 0.3 * 255);
  EXPECT_LT(inside.r, 0.8 * 255);
  // 115 units either side of the bait and 10 up and down from 15 below it: columns 141 to 370,
  // rows 189 to 208.
  for (auto [x, y] : {std::pair{141, 199}, {370, 199}, {256, 189}, {256, 208}}) {
    EXPECT_NE(At(x, y), kBlack) << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{140, 199}, {371, 199}, {256, 188}, {256, 209}}) {
    EXPECT_EQ(At(x, y), kBlack) << x << ", " << y;
  }
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 1.0f);

  bait.taken = true;
  BeginGameFrame();
  RenderBaitGlows();
  EXPECT_EQ(At(256 + 112, 199), kBlack);
}

TEST_F(WorldTest, BaitGlowPulsesBetweenItsLowAndHighOncePerSecond) {
  glow_pattern = WhiteTestTexture();
  SendBait(256.0f).position.x = 256.0f;
  // White over black: the red channel is the glow's opacity. Twenty frames make one second.
  std::vector<int> red;
  for (int f = 0; f < 40; ++f) {
    global_time = 0.05f;
    BeginGameFrame();
    RenderBaitGlows();
    red.push_back(ReadTestPixel(256, 199).r);
  }
  const auto [low, high] = std::minmax_element(red.begin(), red.end());
  EXPECT_NEAR(*low, 0.35 * 255, 3);
  EXPECT_NEAR(*high, 0.75 * 255, 3);
  // A second later the same; half a second later the mirror image about the middle.
  for (int f = 0; f < 20; ++f) {
    EXPECT_NEAR(red[f + 20], red[f], 2) << "frame " << f;
    EXPECT_NEAR(red[f + 10] + red[f], (0.35 + 0.75) * 255, 3) << "frame " << f;
  }
}

TEST_F(WorldTest, FlyingCarrotIsTwentyFourUnitsWideAndTurnsItsOwnWay) {
  carrot_pattern = RedBlueTexture();
  global_time = 0.0f;  // no flight, no turning: the picture as placed
  struct Case {
    float angle;
    bool counterclockwise;
    Colour top, bottom, left, right;
  };
  // The quad carries the picture's right (blue) half on its left.
  const Case cases[] = {
      {0.0f, true, kOther, kOther, kBlue, kRed},
      {90.0f, true, kRed, kBlue, kOther, kOther},
      {90.0f, false, kBlue, kRed, kOther, kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << (c.counterclockwise ? " ccw" : " cw"));
    SpawnCarrotFX::CarrotParticle p;
    p.position = vector3f(300.0f, 300.0f, 0.0f);
    p.angle = c.angle;
    p.counterclockwise = c.counterclockwise;
    BeginGameFrame();
    glBindTexture(GL_TEXTURE_2D, carrot_pattern);
    p.Render();
    if (c.top != kOther) {
      EXPECT_EQ(At(300, 309), c.top);
      EXPECT_EQ(At(300, 290), c.bottom);
    } else {
      EXPECT_EQ(At(291, 300), c.left);
      EXPECT_EQ(At(308, 300), c.right);
      // Columns and rows 288 to 311.
      EXPECT_NE(At(288, 300), kBlack);
      EXPECT_NE(At(311, 300), kBlack);
      EXPECT_NE(At(300, 288), kBlack);
      EXPECT_NE(At(300, 311), kBlack);
      EXPECT_EQ(At(287, 300), kBlack);
      EXPECT_EQ(At(312, 300), kBlack);
      EXPECT_EQ(At(300, 287), kBlack);
      EXPECT_EQ(At(300, 312), kBlack);
    }
  }
}
