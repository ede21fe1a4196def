// Rabbits on their trips: foragers, movers, builders and baits, frame by frame, and how they are drawn.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "app/frame.h"
#include "assets/texture_tables.h"
#include "fx/effect_pool.h"
#include "game/carrot_burst.h"
#include "game/holes.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_textures.h"

#include "world_fixture.h"

namespace {
// At 30 units per second a rabbit runs 0.3 units in such a frame, and the time tolerances below
// are a few frames wide.
const float kDt = 0.01f;

// Checks that the sound was played exactly `times` times since the recording was last cleared,
// each time with this slot and gain. A wrong number ends only this helper; the calling test goes
// on.
void ExpectPlay(const std::string& file, int slot, float gain, size_t times = 1) {
  const std::vector<RecordedPlay> p = PlaysOf(file);
  ASSERT_EQ(p.size(), times) << file;
  for (const RecordedPlay& play : p) {
    EXPECT_EQ(play.slot, slot) << file;
    EXPECT_FLOAT_EQ(play.gain, gain) << file;
  }
}
}  // namespace

TEST_F(WorldTest, ForagerFetchesItsCarrotScoresOnceAndBringsItHome) {
  const float home_x = HoleX(3);
  game.carrots[0].position.x = home_x + 100.0f;
  // Effects may already be in the pool, so the test looks at the growth and not at the total.
  const size_t effects_before = SP_Fx.effects.size();
  Rabbit* forager = &SendForager(game.carrots[0]);
  // Kept by value because the rabbit leaves the list later in the test, and the pointer to it must
  // not be used after that.
  const std::uint32_t serial = forager->serial;
  EXPECT_EQ(game.holes[3].count, 1);

  float t = 0.0f;
  while (!game.carrots[0].collected && t < 10.0f) {
    Frame(kDt);
    t += kDt;
    if (!game.carrots[0].collected) {
      EXPECT_FALSE(forager->returning);
    }
  }
  // 90 units at 30 per second: arrival counts from 10 units away.
  EXPECT_NEAR(t, 3.0f, 0.02f);
  EXPECT_TRUE(forager->returning);
  // On the arrival frame it is already marked as returning, but its direction still points to the
  // carrot; it turns with the next steps.
  EXPECT_GT(forager->direction.x, 0.0f);
  EXPECT_EQ(game.user_score, 1);
  EXPECT_EQ(SP_Fx.effects.size(), effects_before + 1);
  EXPECT_EQ(SP_Fx.effects.back().position.x, game.carrots[0].position.x);
  EXPECT_EQ(SP_Fx.effects.back().size, 17.0f);
  ExpectPlay("ding.wav", 2, 0.75f);
  EXPECT_EQ(forager->destination.x, home_x);

  const float arrived = t;
  // The running time goes in and the new one comes out. The forager turned 10 units short of the
  // carrot, 90 from home, and enters 10 units short of home: 80 units at 30 per second take 2.67
  // s.
  t = FramesUntil([&] { return forager->done; }, t, 20.0f, kDt);
  ASSERT_TRUE(forager->done);
  // About 80 units back.
  EXPECT_NEAR(t - arrived, 2.67f, 0.03f);
  EXPECT_LT(forager->direction.x, 0.0f);
  EXPECT_EQ(game.holes[3].count, 2);
  EXPECT_EQ(game.user_score, 1);
  ExpectPlay("swoosh.wav", 4, 1.5f);
  ASSERT_EQ(game.spawn_carrots_fx.size(), 1u);
  EXPECT_FLOAT_EQ(game.spawn_carrots_fx.front().origin.x, forager->position.x);
  // The burst starts at the rabbit's edge: 15 is half its height of 30.
  EXPECT_FLOAT_EQ(game.spawn_carrots_fx.front().origin.y, 214.0f - 15.0f);
  for (const Rabbit& r : game.rabbits) {
    EXPECT_EQ(r.position.y, 214.0f);
  }

  // The next frame removes it; the burst then credits the store.
  Frame(kDt);
  for (const Rabbit& r : game.rabbits) {
    EXPECT_NE(r.serial, serial);
  }
  // One fetched carrot puts carrots_eval into the store, here 2, but scores only 1. The score was
  // given at the carrot, so the end of the burst must not add to it.
  game.run.carrots_eval = 2;
  for (int f = 0; f < 200 && !game.spawn_carrots_fx.empty(); ++f) {
    Frame(kDt);
  }
  EXPECT_TRUE(game.spawn_carrots_fx.empty());
  EXPECT_EQ(game.n_carrots, 2);
  EXPECT_EQ(game.user_score, 1);
  // Still a single play for the whole trip: neither coming home nor the burst rings again.
  ExpectPlay("ding.wav", 2, 0.75f);
}

TEST_F(WorldTest, MoverEntersTheOtherHoleWithoutABurst) {
  game.holes[5].state = HoleState::kBuilt;
  Rabbit& mover = SendMover(5);
  const float t = FramesUntil([&] { return mover.done; }, 0.0f, 20.0f, kDt);
  ASSERT_TRUE(mover.done);
  // The run ends 10 units short of the hole. The tolerance of three frames leaves room for
  // arriving in one frame and entering in the next.
  EXPECT_NEAR(t, (HoleX(5) - HoleX(3) - 10.0f) / 30.0f, 0.03f);
  EXPECT_EQ(game.holes[5].count, 1);
  EXPECT_EQ(game.holes[3].count, 1);
  // Nothing was fetched, so there is no burst and no score, though the mover goes in with the same
  // sound as a forager.
  EXPECT_TRUE(game.spawn_carrots_fx.empty());
  EXPECT_EQ(game.user_score, 0);
  ExpectPlay("swoosh.wav", 4, 1.5f);
  EXPECT_TRUE(PlaysOf("ding.wav").empty());
}

TEST_F(WorldTest, BuilderSitsAtItsPlotForTheBuildTime) {
  struct Case {
    float building_delay;  // build level 0, 1, 2
    float seconds;
  };
  // The builder sits for one second less than its building_delay at each level, for example 14 s
  // for a delay of 15.
  for (Case c : {Case{15.0f, 14.0f}, Case{10.0f, 9.0f}, Case{5.0f, 4.0f}}) {
    SCOPED_TRACE(c.building_delay);
    // Each level needs a fresh plot at hole 4 and an empty recording, since exactly one swoosh is
    // expected per round.
    NewGame();
    recorded_plays.clear();
    game.run.building_delay = c.building_delay;
    Rabbit& builder = SendBuilder(4);
    float t = FramesUntil([&] { return builder.resting; }, 0.0f, 20.0f, kDt);
    ASSERT_TRUE(builder.resting);
    EXPECT_EQ(game.holes[4].state, HoleState::kUnderConstruction);
    // The build time counts from here, so that the run to the plot is left out of it.
    const float sat_down = t;
    while (!builder.done && t < 60.0f) {
      Frame(kDt);
      t += kDt;
      if (!builder.done) {
        EXPECT_TRUE(builder.resting);
        EXPECT_LT(std::fabs(builder.position.x - HoleX(4)), 10.0f);
      }
    }
    ASSERT_TRUE(builder.done);
    EXPECT_NEAR(t - sat_down, c.seconds, 0.03f);
    EXPECT_EQ(game.holes[4].state, HoleState::kBuilt);
    // The builder itself becomes the first rabbit inside the new hole.
    EXPECT_EQ(game.holes[4].count, 1);
    EXPECT_EQ(game.holes[4].progress, 0.0f);
    EXPECT_TRUE(game.spawn_carrots_fx.empty());
    ExpectPlay("swoosh.wav", 4, 1.5f);
  }
}

TEST_F(WorldTest, BaitSettlesAtTheClickAndNeverReturns) {
  const float x = HoleX(3) - 60.0f;
  Rabbit& bait = SendBait(x);
  EXPECT_EQ(EstimateHoleRabbits(3), 1);
  // These 2000 frames are 20 s, while the run of 60 units less the last 10 takes only about 1.7 s.
  // The rest of the time shows that the bait stays.
  for (int f = 0; f < 2000; ++f) {
    Frame(kDt);
  }
  EXPECT_TRUE(bait.resting);
  // Arriving sets this flag for a bait too. It is resting that keeps it from running home.
  EXPECT_TRUE(bait.returning);
  EXPECT_FALSE(bait.done);
  EXPECT_LT(std::fabs(bait.position.x - x), 10.0f);
  // It stops at the first step that brings it within 10 units. Steps are 0.3 units long, so it
  // can't end much nearer than 9.7.
  EXPECT_GT(std::fabs(bait.position.x - x), 9.0f);
  EXPECT_EQ(bait.position.y, 214.0f);
  EXPECT_EQ(game.holes[3].count, 1);
  EXPECT_TRUE(recorded_plays.empty());
}

TEST_F(WorldTest, RabbitStandingOnItsDestinationStaysFiniteAndArrives) {
  // A forager and a bait whose destination is exactly where they stand.
  game.carrots[0].position.x = HoleX(3);
  Rabbit& forager = SendForager(game.carrots[0]);
  Rabbit& bait = SendBait(HoleX(3));
  // Step is called directly here, without Frame, so the frame time is set by hand. At distance
  // zero there is no direction to work out: a plain division by the distance would give a NaN,
  // which would then spread into the position.
  frame_seconds = kDt;
  forager.Step();
  bait.Step();
  for (const Rabbit* r : {&forager, &bait}) {
    EXPECT_TRUE(std::isfinite(r->position.x));
    EXPECT_TRUE(std::isfinite(r->direction.x));
    EXPECT_EQ(r->position.x, HoleX(3));
    EXPECT_TRUE(r->returning);
  }
  EXPECT_TRUE(game.carrots[0].collected);
  EXPECT_EQ(game.user_score, 1);
  EXPECT_TRUE(bait.resting);
  // The forager is already home: it enters in the next frame.
  forager.Step();
  EXPECT_TRUE(forager.done);
  EXPECT_TRUE(std::isfinite(forager.position.x));
}

TEST_F(WorldTest, RestingRabbitBlinksForATenthOfASecondEveryTwoAndAHalf) {
  // The destination is where the bait already stands, so its first step settles it and the blink
  // can be timed without a run.
  Rabbit& bait = SendBait(HoleX(3));
  frame_seconds = kDt;
  bait.Step();  // settles
  ASSERT_TRUE(bait.resting);
  int frames_open = 0;
  // The limits of 1000 frames, 10 s, end the loops if the blink never changes. Expected are about
  // 250 frames open and 10 shut.
  while (!bait.blink && frames_open < 1000) {
    bait.Step();
    ++frames_open;
  }
  int frames_closed = 0;
  while (bait.blink && frames_closed < 1000) {
    bait.Step();
    ++frames_closed;
  }
  EXPECT_NEAR(frames_open * kDt, 2.5f, 0.02f);
  EXPECT_NEAR(frames_closed * kDt, 0.1f, 0.015f);
}

TEST_F(WorldTest, CaughtRabbitNeitherRunsNorArrives) {
  // The carrot lies within the 10 units of arrival, so a free rabbit would collect it in its first
  // step.
  game.carrots[0].position.x = HoleX(3) + 5.0f;
  Rabbit& forager = SendForager(game.carrots[0]);
  forager.taken = true;
  const float x = forager.position.x;
  for (int f = 0; f < 100; ++f) {
    Frame(kDt);
  }
  EXPECT_EQ(forager.position.x, x);
  EXPECT_FALSE(forager.returning);
  EXPECT_FALSE(game.carrots[0].collected);
  // The caught pictures turn at seven a second, so in this one second the phase passes 2 several
  // times and must wrap each time to stay in range.
  EXPECT_GE(forager.taken_phase, 0.0f);
  EXPECT_LE(forager.taken_phase, 2.0f);
}

TEST_F(WorldTest, RabbitIsMirroredWhenRunningRightAndKeepsItWhileResting) {
  const unsigned int tex = RedBlueTexture();
  // All running pictures, with and without a carrot, become the same half red, half blue one, so
  // the colours depend on the mirroring alone and not on the picture chosen.
  for (unsigned int& t : rabbit_run) t = tex;
  for (unsigned int& t : rabbit_run_wc) t = tex;
  struct Case {
    float destination;
    Colour left_side;  // what the rabbit's left half shows
  };
  // Running to smaller x the picture is drawn as it is (red left); to larger x mirrored.
  for (Case c : {Case{100.0f, kRed}, Case{400.0f, kBlue}}) {
    SCOPED_TRACE(c.destination);
    game.rabbits.clear();
    Rabbit& r = SendBait(c.destination);
    // Placed between the two destinations, so that 100 makes it run left and 400 right.
    r.position.x = 256.0f;
    // With no time passing, the step settles the direction but leaves the rabbit at 256, where the
    // edge pixels below are known exactly.
    frame_seconds = 0.0f;
    BeginGameFrame();
    StepRabbits();
    DrawSprites(RabbitSprites());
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
      // Larger steps of 1.5 units, only to get there sooner.
      frame_seconds = 0.05f;
      r.Step();
    }
    ASSERT_TRUE(r.resting);
    BeginGameFrame();
    frame_seconds = 0.0f;
    StepRabbits();
    DrawSprites(RabbitSprites());
    const int x = static_cast<int>(r.position.x);
    // Sampled 6 units to each side, well inside the 10 unit halves, since x was cut to a whole
    // number.
    EXPECT_EQ(At(x - 6, 214), c.left_side);
    EXPECT_EQ(At(x + 6, 214), right_side);
  }
}

TEST_F(WorldTest, RabbitPictureFollowsItsState) {
  RequireGLContext();
  for (unsigned int i = 0; i < 8; ++i) {
    // The thousands tell the table and the rest the index, so 2004 is picture 3 of the carrot set.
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
  // The phase grows by half a picture per unit run, then wraps at 6. From 5.9, a run of 0.4 units
  // gives 6.1, which wraps to 0.1 and picture 0, so 1001. The caught phase grows by 7 per second
  // and wraps at 2: 1.95 + 0.7 = 2.65 becomes 0.65, so 3001. Being caught overrides resting, and
  // resting overrides the run.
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
  game.holes[3].count = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rabbit& r = c.carrot ? SendForager(game.carrots[0]) : SendMover(3);
    // Far enough away that the step can't arrive and change the flags the row sets below.
    r.destination.x = r.position.x + 200.0f;
    r.run_phase = c.run_phase;
    r.taken_phase = c.taken_phase;
    r.returning = c.returning;
    r.resting = c.resting;
    r.blink = c.blink;
    // Long enough that no row's step reaches the next change of the blink, which would undo the
    // row's value.
    r.blink_time = 100.0f;
    r.taken = c.taken;
    frame_seconds = c.dt;
    r.Step();
    EXPECT_EQ(r.ToSprite().picture, c.picture);
  }
}

namespace {

// The 512 x 512 test window as RGBA bytes (its colour names clash with the world fixture's, so not
// through the pixel helpers).
std::vector<unsigned char> WindowBytes() {
  std::vector<unsigned char> rgba(512 * 512 * 4);
  // Rows are read without padding, so the bytes fill the buffer of 512 x 512 x 4 exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 512, 512, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Counts differing bytes, not pixels, over the length the two have in common.
long DifferentBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  long n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

}  // namespace

// The frame pass steps every rabbit and then draws those of one picture together where no rabbit
// is moved over or under another: translucent rabbits of two pictures, overlapping in a row and
// apart, mirrored or not, come out exactly as each rabbit drawn on its own in list order.
TEST_F(WorldTest, RabbitsDrawnTogetherByPictureLeaveTheWindowAsInListOrder) {
  // The four texels have different alphas below 255, so where rabbits overlap the result depends
  // on which was drawn first.
  const unsigned int seated = MakeTestTexture(2, 2, {250, 40, 40, 150, 40, 250, 40, 90, 30, 30, 250, 200, 250, 250, 250, 60});
  const unsigned int blinking = MakeTestTexture(2, 2, {20, 200, 220, 120, 220, 200, 20, 180, 90, 90, 90, 220, 255, 0, 255, 40});
  rabbit_run[6] = seated;
  rabbit_run[7] = blinking;
  game.rabbits.clear();
  // Rabbits are 20 units wide, so the one at 112.5 overlaps both the one at 100 and the one at
  // 124, which share the other picture. Drawing those two together would put one on the wrong side
  // of it. Two rabbits of different pictures also stand on the same spot at 300.
  const struct {
    float x;
    bool blink, facing_right;
  } placed[] = {{100, false, false}, {112.5f, true, true}, {124, false, true}, {300, true, false},
                {400.5f, false, false}, {150.3f, true, false}, {300, false, true}, {250.7f, true, true}};
  for (const auto& p : placed) {
    game.rabbits.emplace_back();
    Rabbit& r = game.rabbits.back();
    r.position.x = p.x;
    r.destination.x = 5000.0f;  // far off: no arrival
    r.resting = true;
    r.blink = p.blink;
    r.direction.x = p.facing_right ? 1.0f : -1.0f;
  }
  frame_seconds = 0.0f;  // nothing moves, blinks or arrives: both passes draw the same rabbits
  BeginGameFrame();
  // The reference picture: each rabbit is stepped and drawn by itself, in list order.
  for (Rabbit& r : game.rabbits) {
    r.Step();
    DrawSprite(r.ToSprite());
  }
  const std::vector<unsigned char> in_list_order = WindowBytes();
  BeginGameFrame();
  StepRabbits();
  DrawSprites(RabbitSprites());
  EXPECT_EQ(DifferentBytes(in_list_order, WindowBytes()), 0);
  // An empty frame must differ clearly from the reference, or the equality above would also hold
  // for two windows without rabbits.
  BeginGameFrame();
  EXPECT_GT(DifferentBytes(in_list_order, WindowBytes()), 1000) << "no rabbit showed";
  game.rabbits.clear();
  glDeleteTextures(1, &seated);
  glDeleteTextures(1, &blinking);
}
