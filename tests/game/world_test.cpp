// A new game and the first game: the field, the holes, the counters, what survives from the last game;
// the bait glow on screen.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/frame.h"
#include "assets/texture_tables.h"
#include "fx/effect_pool.h"
#include "draw/frame_draws.h"
#include "game/carrot_burst.h"
#include "game/hints.h"
#include "math/random.h"
#include "support/gl_context.h"
#include "support/seeded_game.h"
#include "support/skill_rows.h"
#include "support/test_frame.h"
#include "support/test_paths.h"
#include "support/test_textures.h"

#include "world_fixture.h"

namespace {
void ExpectFreshField() {
  ASSERT_EQ(game.carrots.size(), 10u);
  for (size_t i = 0; i < game.carrots.size(); ++i) {
    const Carrot& c = game.carrots[i];
    EXPECT_EQ(c.position.x, std::floor(c.position.x)) << "carrot " << i;
    EXPECT_GE(c.position.x, 12.0f);
    EXPECT_LE(c.position.x, 500.0f);
    EXPECT_EQ(c.position.y, 205.0f);
    EXPECT_FALSE(c.collected);
    EXPECT_FALSE(c.respawn_pending);
    EXPECT_GE(c.regrow_time, 1.0f);
    EXPECT_LE(c.regrow_time, 10.0f);
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GT(std::fabs(c.position.x - game.carrots[j].position.x), 4.0f) << i << " and " << j;
    }
  }
}

void ExpectStartHoles() {
  for (int i = 0; i < kHoleCount; ++i) {
    EXPECT_EQ(game.holes[i].button_id, hole_button_ids[i]);
    EXPECT_EQ(game.holes[i].state, i == 3 ? HoleState::kBuilt : HoleState::kEmptyPlot) << "hole " << i;
    EXPECT_EQ(game.holes[i].count, i == 3 ? 2 : 0) << "hole " << i;
    EXPECT_EQ(game.holes[i].progress, 0.0f);
  }
  EXPECT_EQ(SelectedHole(), &game.holes[3]);
}
}  // namespace

TEST_F(WorldTest, NewGameAfterAPlayedGameRestoresTheStartPosition) {
  // A game in full swing.
  SendForager(game.carrots[0]);
  SendBait(300.0f);
  game.carrots[1].collected = true;
  game.holes[0].state = HoleState::kBuilt;
  game.holes[0].count = 5;
  game.holes[5].state = HoleState::kUnderConstruction;
  game.holes[5].progress = 40.0f;
  game.selection = 0;
  SpawnCarrotsFX(vector3f(200.0f, 199.0f, 0.0f));
  game.eagles.push_back(Eagle());
  game.eagles.back().target = game.rabbits.front().serial;
  game.eagles.push_back(Eagle());
  const bool hints_before[5] = {true, false, true, false, false};
  for (int k = 0; k < 5; ++k) {
    game.run.show_hints[k] = hints_before[k];
  }
  game.n_carrots = 57;
  game.user_score = 31;
  game.run.user_record = 44;
  game.n_predator = 3;
  game.hole_price = 37;
  game.run.mode = ToolMode::kSacrifice;
  game.game_over = true;
  Level("eval") = 2;
  Level("build") = 2;
  Level("evasion") = 1;
  Level("progeny") = 2;
  Level("speed") = 1;

  NewGame();

  ExpectFreshField();
  EXPECT_EQ(SP_Fx.effects.size(), 10u);
  ExpectStartHoles();
  EXPECT_TRUE(game.rabbits.empty());
  EXPECT_TRUE(game.eagles.empty());
  EXPECT_TRUE(game.spawn_carrots_fx.empty());
  EXPECT_EQ(game.n_carrots, 0);
  EXPECT_EQ(game.user_score, 0);
  EXPECT_EQ(game.n_predator, 0);
  EXPECT_EQ(game.hole_price, 12);
  EXPECT_FALSE(game.game_over);
  EXPECT_EQ(Level("eval"), 1);
  EXPECT_EQ(Level("build"), 0);
  EXPECT_EQ(Level("evasion"), 0);
  EXPECT_EQ(Level("progeny"), 0);
  EXPECT_EQ(Level("speed"), 0);
  // Kept across games.
  EXPECT_EQ(game.run.user_record, 44);
  EXPECT_EQ(game.run.mode, ToolMode::kSacrifice);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(game.run.show_hints[k], hints_before[k]) << "hint " << k;
  }
  // The first growth of a field is silent.
  EXPECT_TRUE(recorded_plays.empty());
}

TEST_F(WorldTest, NewGameFieldKeepsItsSpacingForManySeeds) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    SeedStream(game.run.random, seed);
    NewGame();
    ExpectFreshField();
  }
}

TEST_F(WorldTest, FirstGameIsBuiltFromTheButtonTable) {
  game.carrots.clear();
  for (Hole& hole : game.holes) {
    hole = Hole();
  }
  game.selection = HoleIndex(nullptr);
  SP_Fx.Reset();

  SetupFirstGame();

  ExpectFreshField();
  EXPECT_GE(game.carrots.capacity(), 10u);
  EXPECT_EQ(SP_Fx.effects.size(), 10u);
  ExpectStartHoles();
  EXPECT_TRUE(recorded_plays.empty());
}

TEST_F(WorldTest, CarrotStorageNeverMovesUnderTheRabbits) {
  const Carrot* first = game.carrots.data();
  SendForager(game.carrots[4]);
  for (int round = 0; round < 3; ++round) {
    NewGame();
    EXPECT_EQ(game.carrots.data(), first);
  }
}

// A new rabbit starts its run cycle on any of its six pictures and its caught cycle on either of
// two, each a whole picture, with its other defaults fixed.
TEST_F(WorldTest, ANewRabbitStartsOnAWholePictureOfEachCycle) {
  bool run_seen[6] = {}, taken_seen[2] = {};
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SeedStream(game.run.random, seed);
    Rabbit r;
    const int run = static_cast<int>(r.run_phase), taken = static_cast<int>(r.taken_phase);
    ASSERT_EQ(r.run_phase, static_cast<float>(run)) << seed;
    ASSERT_EQ(r.taken_phase, static_cast<float>(taken)) << seed;
    ASSERT_TRUE(run >= 0 && run < 6) << seed;
    ASSERT_TRUE(taken >= 0 && taken < 2) << seed;
    run_seen[run] = taken_seen[taken] = true;
    EXPECT_EQ(r.position.y, 214.0f);
    EXPECT_EQ(r.blink_time, 2.5f);
    EXPECT_EQ(r.destination.x, 256.0f);
    EXPECT_EQ(r.direction.x, 0.0f);
    EXPECT_EQ(r.carrot, kNoCarrot);
    EXPECT_EQ(r.home, kNoHole);
    EXPECT_FALSE(r.returning || r.taken || r.done || r.resting || r.bait || r.blink);
  }
  for (bool seen : run_seen) EXPECT_TRUE(seen);
  for (bool seen : taken_seen) EXPECT_TRUE(seen);
  Rabbit a, b;
  EXPECT_NE(a.serial, b.serial);
}

// A new carrot grows on a whole unit of the field's width, waits 1 to 10 seconds in tenths to
// regrow once harvested, and sprouts where it stands.
TEST_F(WorldTest, ACarrotGrowsOnAWholeUnitAndSproutsThere) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    game.carrots.clear();
    SeedStream(game.run.random, seed);
    SP_Fx.Reset();
    Carrot c;
    EXPECT_EQ(c.position.x, std::floor(c.position.x));
    EXPECT_GE(c.position.x, 12.0f);
    EXPECT_LE(c.position.x, 500.0f);
    EXPECT_EQ(c.position.y, 205.0f);
    EXPECT_GE(c.regrow_time, 1.0f);
    EXPECT_LE(c.regrow_time, 10.0f);
    EXPECT_NEAR(c.regrow_time * 10.0f, std::round(c.regrow_time * 10.0f), 1e-3f);
    ASSERT_EQ(SP_Fx.effects.size(), 1u);
    EXPECT_EQ(SP_Fx.effects.back().position.x, c.position.x);
    EXPECT_EQ(SP_Fx.effects.back().position.y, 205.0f);
    EXPECT_EQ(SP_Fx.effects.back().size, 17.0f);
  }
}

TEST_F(WorldTest, BaitGlowCoversMoreThanItsSafeZoneWhileTheBaitIsFree) {
  glow_pattern = WhiteTestTexture();
  Rabbit& bait = SendBait(256.0f);
  bait.position.x = 256.0f;
  frame_seconds = 0.02f;
  BeginGameFrame();
  RenderBaitGlows();
  DrawQueued();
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
  DrawQueued();
  EXPECT_EQ(At(256 + 112, 199), kBlack);
}

TEST_F(WorldTest, BaitGlowPulsesBetweenItsLowAndHighOncePerSecond) {
  glow_pattern = WhiteTestTexture();
  SendBait(256.0f).position.x = 256.0f;
  // White over black: the red channel is the glow's opacity. Twenty frames make one second.
  std::vector<int> red;
  for (int f = 0; f < 40; ++f) {
    frame_seconds = 0.05f;
    BeginGameFrame();
    RenderBaitGlows();
    DrawQueued();
  DrawQueued();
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

// The browser build prints the same text under node (tests/web/browser_test.mjs compares it with
// this file): the game's stream gives the same game from the same seed on both C libraries.
TEST(SeededGame, PlantsAndDrawsWhatTheBrowserBuildDoes) {
  const std::string path = SourceDir() + "/tests/web/seeded_game.txt";
  std::ifstream in(path, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text = SeededGameText();
  const std::string got = ScratchDir("seeded-game") + "/seeded_game.txt";
  WriteTestFile(got, text);
  EXPECT_FALSE(expected.empty()) << path;
  EXPECT_EQ(text, expected) << "this build's text is in " << got;
}
