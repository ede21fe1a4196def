// The frame pass around the entities: developer mode, the eagles' count, prices, the order of the draws.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "assets/texture_tables.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "game/carrot_burst.h"
#include "game/hints.h"
#include "game/game_frame.h"
#include "game/world.h"
#include "math/frame_time.h"
#include "game_fixture.h"
#include "support/gl_context.h"
#include "support/skill_rows.h"
#include "support/test_frame.h"
#include "support/test_pixels.h"

namespace {

using FramePass = GameTest;

TEST_F(FramePass, DeveloperModeFillsTheStoreAndMaxesTheSkillsFromTheNextFrame) {
  PointAt(256, 400);
  Frame();
  EXPECT_EQ(ReadTestPixel(256, 304).r, 0) << "overlay drawn outside developer mode";
  game.run.developer_mode = true;
  game.run.show_hints[0] = false;  // a hint that would come as soon as the game has run a second
  Frame();
  EXPECT_EQ(Level("speed"), 2);
  EXPECT_EQ(Level("build"), 2);
  EXPECT_EQ(Level("evasion"), 2);
  EXPECT_EQ(Level("progeny"), 2);
  EXPECT_EQ(Level("eval"), 2);
  EXPECT_EQ(game.run.rabbits_speed, 30.0f) << "the tuning values follow only in the next frame";
  EXPECT_EQ(game.n_carrots, 99);
  const TestPixel counter = ReadTestPixel(62, 8);
  EXPECT_EQ(counter.r, 255);
  EXPECT_EQ(counter.b, 0);
  EXPECT_GT(ReadTestPixel(256, 304).r, 100) << "the developer overlay";
  Frame();
  for (const SkillRow& skill : kSkillTable) {
    const double value = skill.float_value ? game.run.*skill.float_value : game.run.*skill.int_value;
    EXPECT_EQ(value, skill.tuning[kTopSkillLevel]) << skill.name << ": not its top level's";
  }
  // Tools that cost carrots can be used.
  Key('g');
  Frame();
  EXPECT_EQ(game.run.mode, ToolMode::kBuild);
  // The record rises in memory only, and no hint comes.
  game.user_score = 5;
  Frames(40, 0.1f);
  EXPECT_EQ(game.run.user_record, 5);
  struct stat st;
  EXPECT_NE(stat("dat.bin", &st), 0) << "the record was written in developer mode";
  EXPECT_FALSE(game.run.show_hint);
  EXPECT_EQ(Plays("powerup.wav"), 0);
  game.run.developer_mode = false;
}

TEST_F(FramePass, FirstEagleJoinsTheFrameAfterTheLastCarrotIsTaken) {
  for (int i = 0; i < 10; ++i) game.carrots[static_cast<size_t>(i)].collected = i != 5;
  Click(static_cast<int>(CarrotX(5)), 210);
  for (int i = 0; i < 100 && game.user_score == 0; ++i) Frame(0.05f);
  ASSERT_EQ(game.user_score, 1);
  EXPECT_EQ(game.n_predator, 0);
  EXPECT_TRUE(game.eagles.empty());
  Frame(0.05f);
  EXPECT_EQ(game.n_predator, 1);
  ASSERT_EQ(game.eagles.size(), 1u);
  EXPECT_GT(game.eagles.front().delay, 0.0f);
  Frames(20, 0.05f);
  EXPECT_EQ(game.n_predator, 1) << "one harvest, one eagle";
  EXPECT_EQ(game.eagles.size(), 1u);
}

// A burst credits after the counter has had its turn in the frame: the store may stand above 99
// until the next frame's counter caps it.
TEST_F(FramePass, ABurstMayCreditPastTheCapUntilTheNextCounter) {
  Level("eval") = 2;  // three carrots a burst
  game.n_carrots = 98;
  SpawnCarrotsFX(vector3f(200.0f, 199.0f, 0.0f));
  SpawnCarrotFX& burst = game.spawn_carrots_fx.back();
  for (int i = 0; i < 3; ++i) {
    burst.particles.emplace_back();
    burst.particles.back().position = vector3f(52.0f, 26.0f, 0.0f);  // within arrival reach
  }
  Frame();
  EXPECT_TRUE(burst.finished);
  EXPECT_EQ(game.n_carrots, 101);
  Frame();
  EXPECT_EQ(game.n_carrots, 99);
  EXPECT_TRUE(game.spawn_carrots_fx.empty());
}

// The bait's glow lies under the carrots: where they overlap, the carrot shows unblended.
TEST_F(FramePass, BaitGlowIsDrawnBeforeTheCarrots) {
  const unsigned int carrot_before = carrot_pattern, glow_before = glow_pattern;
  carrot_pattern = FixtureColours::red;
  glow_pattern = FixtureColours::green;
  AddStandingRabbit(CarrotX(4) + 60.0f, true);  // its glow spans 115 units either side
  Frame();
  const TestPixel on_carrot = ReadTestPixel(static_cast<int>(CarrotX(4)), 200);
  const TestPixel glow_only = ReadTestPixel(static_cast<int>(CarrotX(6) + 25.0f), 200);
  carrot_pattern = carrot_before;
  glow_pattern = glow_before;
  EXPECT_GT(glow_only.g, 80) << "no glow drawn";
  EXPECT_EQ(on_carrot.r, 255);
  EXPECT_EQ(on_carrot.g, 0) << "the glow covers the carrot";
}

TEST_F(FramePass, BreedingPriceShowsOverABreedButtonThatCanBreed) {
  const int x = static_cast<int>(HoleButtonX(3)) + 18;  // the breed button, 12 units square
  game.n_carrots = 2;
  Frame();
  EXPECT_EQ(ReadTestPixel(x - 2, 134).r, 0) << "the price, in black";
  EXPECT_EQ(ReadTestPixel(x + 5, 140).r, 255) << "the button around it";
  game.n_carrots = 1;
  Frame();
  EXPECT_EQ(ReadTestPixel(x + 5, 140).r, 0) << "no button without the carrots";
}

TEST_F(FramePass, AFinishedRabbitLeavesTheListTheFrameAfterItIsDone) {
  // A rabbit back at its hole, with an eagle diving at it from high up.
  Rabbit home_coming;
  home_coming.home = 3;
  home_coming.returning = true;
  home_coming.position.x = home_coming.destination.x = HoleButtonX(3);
  game.rabbits.push_back(home_coming);
  Rabbit& r = game.rabbits.back();
  Eagle& e = AddEagle(HoleButtonX(3), 400, false);
  e.target = r.serial;
  Frame();
  // It went in during this frame: still listed, and the eagle let go of it in its own update.
  ASSERT_TRUE(r.done);
  EXPECT_EQ(game.rabbits.size(), 1u);
  EXPECT_EQ(game.holes[3].count, 3);
  EXPECT_EQ(e.target, kNoRabbit);
  Frame();
  EXPECT_TRUE(game.rabbits.empty());
  EXPECT_EQ(e.target, kNoRabbit);
}

}  // namespace

// The frame's update draws nothing and sets no GL state: a busy frame (rabbits out, a bait and its
// glow, an eagle diving, a burst flying, the record passed) leaves the window and the state copy
// as they were until its draw, which then paints the frame.
TEST_F(FramePass, UpdateMakesNoGLCallAndTheDrawPaintsTheFrame) {
  AddStandingRabbit(200.0f, true);
  AddStandingRabbit(320.0f, false);
  AddEagle(320.0f, 260.0f, true);
  SpawnCarrotsFX(vector3f(256.0f, 100.0f, 0.0f));
  game.user_score = game.run.user_record + 1;
  Frames(3);
  GLState::ClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const std::vector<unsigned char> cleared = ReadTestWindow();
  const GLStateCopy before = GLState::current;
  frame_seconds = 1.0f / 60.0f;
  UpdateGameFrame(GuiInput());
  EXPECT_GT(QueuedDraws(), 0);
  EXPECT_EQ(std::memcmp(&before, &GLState::current, sizeof before), 0) << "the update changed GL state";
  EXPECT_EQ(DifferentValues(cleared, ReadTestWindow()), 0) << "the update drew";
  DrawQueued();
  EXPECT_EQ(QueuedDraws(), 0);
  EXPECT_GT(DifferentValues(cleared, ReadTestWindow()), 10000) << "the draw painted no frame";
}
