// What the world puts on screen, read back from the test window: the rabbit's mirror, carrots, bursts.
#include <GL/gl.h>

#include "app/frame.h"
#include "assets/texture_tables.h"
#include "game/carrot_burst.h"
#include "support/gl_context.h"
#include "world_fixture.h"

namespace {
// A 2 x 1 picture: red on its left half, blue on its right half.
unsigned int RedBlueTexture() {
  // Shared by the tests of one process; 0 marks that it is not made yet.
  static unsigned int name = 0;
  if (name == 0) {
    const unsigned char pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Nearest filtering keeps the line between the halves sharp; a linear filter would mix red and
    // blue there, and At would answer kOther.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  return name;
}

// The game's drawing state: layout space over the 512 x 512 window, black background.
void BeginGameFrame() {
  // Comes before the clear because it opens the window if need be and swaps buffers, after which
  // the back buffer's content can't be relied on.
  ResizeTestWindow(512, 512);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 512, 0, 512, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// A coarse reading that allows for small rounding. Half-transparent red over black, about (128, 0,
// 0), is kOther, so it still counts as "not black".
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
  // Every running frame gets the same picture, so the animation phase can't change the colours;
  // only the mirroring can.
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
    // A step of 0 draws the rabbit without moving it, so it is still centred at 256 when the
    // pixels are read.
    global_time = 0.0f;
    BeginGameFrame();
    r.Render();
    const Colour right_side = c.left_side == kRed ? kBlue : kRed;
    // Samples 6 units to either side of the centre, well inside a picture that reaches 10 units
    // each way.
    EXPECT_EQ(At(250, 214), c.left_side);
    EXPECT_EQ(At(262, 214), right_side);
    // Row 231 is 17 above the sampled row 214 and column 268 is 12 from the centre, both just past
    // the edges.
    EXPECT_EQ(At(256, 231), kBlack);  // 15 units up is the edge
    EXPECT_EQ(At(268, 214), kBlack);  // 10 units across

    // Run there and settle: the last direction still mirrors the seated picture.
    for (int f = 0; f < 1000 && !r.resting; ++f) {
      // Render also moves the rabbit by the time step. The loop allows 1000 steps of 0.05, 50 in
      // all, and the assertion after it catches a rabbit that never settles.
      global_time = 0.05f;
      r.Render();
    }
    ASSERT_TRUE(r.resting);
    BeginGameFrame();
    global_time = 0.0f;
    r.Render();
    // Samples around the place where the rabbit stopped, not around the destination it was given.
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
  // The samples close in on the edges: the foot lies between rows 188 and 191, the top between 218
  // and 222, and the left side between columns 92 and 95.
  EXPECT_NE(At(100, 191), kBlack);
  EXPECT_NE(At(100, 218), kBlack);
  EXPECT_EQ(At(100, 188), kBlack);
  EXPECT_EQ(At(100, 222), kBlack);
  EXPECT_NE(At(95, 205), kBlack);
  EXPECT_EQ(At(92, 205), kBlack);
  EXPECT_EQ(At(108, 205), kBlack);

  // The frame is cleared again, so the middle of the carrot, lit before, stays black only if
  // Render draws nothing.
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
  // Taken after the drawing, so the pixel is read where the carrot is now and not where it was
  // spawned.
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
  // The pixel may fall on the red or the blue half, so both channels are added. An opaque carrot
  // would give about 255; less than 40 means an alpha below about 0.16.
  EXPECT_LT(static_cast<int>(p.r) + p.b, 40);
}

TEST_F(WorldTest, RabbitPictureFollowsItsState) {
  RequireGLContext();
  for (unsigned int i = 0; i < 8; ++i) {
    // These names are mere labels that show the table and the index: 1003 is rabbit_run[2], 2004
    // is rabbit_run_wc[3]. They need no image, since legacy GL creates a name when it is first
    // bound and the test reads back only the binding.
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
  // The whole part of the phase picks the picture: run phase 2.0 gives rabbit_run[2], 1003.
  // Running uses entries 0 to 5, so 5.9 plus a small step is expected back at 1001; entries 6 and
  // 7 are the seated pictures. The caught phase wraps at 2 in the same way, from 1.95 to 3001, and
  // being caught overrides the other flags.
  const Case cases[] = {
      {"running", 2.0f, 0, 0, false, false, false, false, false, 1003},
      {"run cycle wraps", 5.9f, 0, 0.4f / 30.0f, false, false, false, false, false, 1001},
      {"carrying home", 3.0f, 0, 0, true, true, false, false, false, 2004},
      {"carrot not yet reached", 3.0f, 0, 0, true, false, false, false, false, 1004},
      {"seated", 3.0f, 0, 0, false, true, true, false, false, 1007},
      {"seated, eyes shut", 3.0f, 0, 0, false, true, true, true, false, 1008},
      {"caught", 3.0f, 1.5f, 0, true, true, true, false, true, 3002},
      {"caught, phase wraps", 3.0f, 1.95f, 0.1f, false, false, false, false, true, 3001},
  };
  holes[3].count = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rabbit& r = c.carrot ? SendForager(carrots[0]) : SendMover(3);
    // Puts the destination 200 units away, so that the single Render below is not an arrival.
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
    // Render leaves its last texture bound, so the binding tells which picture it chose.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned int>(bound), c.picture);
  }
}

TEST_F(WorldTest, BaitGlowCoversMoreThanItsSafeZoneWhileTheBaitIsFree) {
  // With a plain white texture the pixels show only the glow's own colour and alpha.
  static unsigned int white = 0;
  if (white == 0) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  glow_pattern = white;
  Rabbit& bait = SendBait(256.0f);
  bait.position.x = 256.0f;
  global_time = 0.02f;
  BeginGameFrame();
  RenderBaitGlows();
  // 112 units from the bait is still lit and 118 is dark, so the glow's half width lies between
  // the two.
  const TestPixel inside = ReadTestPixel(256 + 112, 199);
  // Between the low and high of the pulse, over black.
  EXPECT_GT(inside.r, 0.3 * 255);
  // Over black, white with alpha a reads as a * 255, so the limits 0.3 and 0.8 allow readings from
  // 77 to 203.
  EXPECT_LT(inside.r, 0.8 * 255);
  EXPECT_EQ(At(256 - 112, 199), At(256 + 112, 199));
  EXPECT_EQ(At(256 + 118, 199), kBlack);
  EXPECT_EQ(At(256, 212), kBlack);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 1.0f);

  // A taken bait must lose its glow: the pixel that was lit above has to stay black in the cleared
  // frame.
  bait.taken = true;
  BeginGameFrame();
  RenderBaitGlows();
  EXPECT_EQ(At(256 + 112, 199), kBlack);
}
