// The five one-time hints: when they come, one at a time, how they fade, and never twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "game/hints.h"
#include "game/world.h"
#include "game_fixture.h"
#include "support/gl_context.h"

namespace {

using HintTest = GameTest;

TEST_F(HintTest, FirstHintWaitsForTheFirstSecondOfPlay) {
  // The game's own one-second clock starts with the process, so this runs in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        for (bool& s : game.run.show_hints) s = false;
        int problems = 0;
        // Four frames of a quarter second: exactly one second, not yet past it.
        for (int i = 0; i < 4; ++i) {
          Frame(0.25f);
          if (Plays("powerup.wav") != 0 || game.run.show_hint) {
            std::fprintf(stderr, "a hint came in frame %d\n", i + 1);
            ++problems;
          }
        }
        Frame(0.25f);
        if (!game.run.show_hint || game.run.hint_id != 0 || Plays("powerup.wav") != 1) {
          std::fprintf(stderr, "hint 0 did not come after the first second\n");
          ++problems;
        }
        // _Exit: no leak check at the end of this forked child, whose renderer and sound threads
        // the sanitizer's tracer cannot always stop (it died with signal 11 so); the parent checks.
        std::_Exit(problems == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(HintTest, HintsComeOneAtATimeInTheirOrderAndNeverAgain) {
  for (bool& s : game.run.show_hints) s = false;
  game.n_carrots = 12;  // enough for hints 1, 2 and 3
  game.n_predator = 1;  // an eagle for hint 4
  std::vector<int> ids;
  std::vector<int> started;
  for (int frame = 0; frame < 400; ++frame) {
    const size_t before = recorded_plays.size();
    Frame(0.1f);
    for (size_t i = before; i < recorded_plays.size(); ++i) {
      if (recorded_plays[i].file != "powerup.wav") continue;
      EXPECT_EQ(recorded_plays[i].slot, 1);
      EXPECT_EQ(recorded_plays[i].gain, 2.0f);
      ids.push_back(game.run.hint_id);
      started.push_back(frame);
    }
  }
  EXPECT_EQ(ids, (std::vector<int>{4, 0, 1, 2, 3}));
  for (size_t i = 1; i < started.size(); ++i) {
    EXPECT_GE(started[i] - started[i - 1], 60) << "hint " << ids[i] << " came too early";
    EXPECT_LE(started[i] - started[i - 1], 62) << "hint " << ids[i] << " came late";
  }
  EXPECT_FALSE(game.run.show_hint);
  // A new game brings none of them back.
  NewGame();
  game.n_carrots = 12;
  game.n_predator = 1;
  recorded_plays.clear();
  Frames(100, 0.1f);
  EXPECT_EQ(Plays("powerup.wav"), 0);
}

TEST_F(HintTest, AHintFlickersThenFadesOutOverSixSeconds) {
  game.run.show_hints[0] = false;
  bool seen = false;
  for (int frame = 0; frame < 300; ++frame) {
    Frame(0.05f);
    if (!game.run.show_hint) {
      if (seen) break;
      continue;
    }
    seen = true;
    float a = 1.5f * (1.0f - game.run.hint_tl / 6.0f);
    if (a > 1) a = 1;
    if (a < 0) a = 0;
    const TestPixel p = ReadTestPixel(256, 346);
    EXPECT_EQ(p.r, 0);
    if (game.run.hint_tl > 0.5f) {
      EXPECT_NEAR(p.g, 255 * a, 3) << "at " << game.run.hint_tl << " s";
    } else {
      EXPECT_GE(p.g, 255 * a * 0.5f - 3) << "at " << game.run.hint_tl << " s";
      EXPECT_LE(p.g, 255 * a + 3) << "at " << game.run.hint_tl << " s";
    }
    if (game.run.hint_tl > 1.0f && game.run.hint_tl < 2.0f) {
      EXPECT_EQ(ReadTestPixel(256, 440).g, 255) << "inside the hint's square";
      EXPECT_EQ(ReadTestPixel(256, 455).g, 0) << "outside the hint's square";
    }
  }
  ASSERT_TRUE(seen);
  EXPECT_FALSE(game.run.show_hint);
  EXPECT_GE(game.run.hint_tl, 6.0f);
  EXPECT_EQ(ReadTestPixel(256, 346).g, 0);
}

struct HintCase {
  const char* name;
  int hint;      // the one hint not yet shown
  int carrots;   // in store
  int inside;    // rabbits in the selected hole
  int eagles;    // wanted in the game
  bool comes;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class HintCondition : public HintTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintCondition, ComesOnlyWhenItsSituationArises) {
  const HintCase c = GetParam();
  game.run.show_hints[c.hint] = false;
  game.holes[2].state = HoleState::kBuilt;
  game.holes[2].count = 1;  // the game goes on whatever the selected hole holds
  game.holes[3].count = c.inside;
  game.n_carrots = c.carrots;
  game.n_predator = c.eagles;
  Frames(20, 0.1f);  // well past the first second
  EXPECT_EQ(Plays("powerup.wav"), c.comes ? 1 : 0);
  EXPECT_EQ(game.run.show_hints[c.hint], c.comes);
  if (c.comes) {
    EXPECT_EQ(game.run.hint_id, c.hint);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, HintCondition,
    ::testing::Values(HintCase{"eagle_none", 4, 0, 2, 0, false}, HintCase{"eagle_one", 4, 0, 2, 1, true},
                      HintCase{"breed_one_carrot", 1, 1, 2, 0, false},
                      HintCase{"breed_one_inside", 1, 2, 1, 0, false},
                      HintCase{"breed_ready", 1, 2, 2, 0, true},
                      HintCase{"store_four", 2, 4, 2, 0, false}, HintCase{"store_five", 2, 5, 2, 0, true},
                      HintCase{"build_eleven", 3, 11, 2, 0, false},
                      HintCase{"build_twelve", 3, 12, 2, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintTest, NoHintStartsAfterTheGameHasEnded) {
  for (bool& s : game.run.show_hints) s = false;
  game.holes[3].count = 0;  // no rabbit left
  Frames(20, 0.1f);
  ASSERT_TRUE(game.game_over);
  EXPECT_EQ(Plays("powerup.wav"), 0);
  EXPECT_FALSE(game.run.show_hint);
}

TEST_F(HintTest, AHintOnScreenPlaysOutAfterTheGameEnds) {
  game.run.show_hints[0] = false;
  Frames(12, 0.1f);  // past the first second: hint 0 comes
  ASSERT_TRUE(game.run.show_hint);
  game.holes[3].count = 0;  // the last rabbit is gone
  Frame(0.1f);
  ASSERT_TRUE(game.game_over);
  Frames(3, 0.1f);
  EXPECT_TRUE(game.run.show_hint);
  EXPECT_EQ(ReadTestPixel(256, 440).g, 255) << "the hint is still drawn";
  int frames = 0;
  while (game.run.show_hint && frames < 100) {
    Frame(0.1f);
    ++frames;
  }
  EXPECT_FALSE(game.run.show_hint);
  EXPECT_GE(game.run.hint_tl, 6.0f) << "the hint was cut short";
}

TEST_F(HintTest, NoHintInDeveloperMode) {
  for (bool& s : game.run.show_hints) s = false;
  game.run.developer_mode = true;
  Frames(50, 0.1f);
  EXPECT_FALSE(game.run.show_hint);
  EXPECT_EQ(Plays("powerup.wav"), 0);
  for (bool s : game.run.show_hints) EXPECT_FALSE(s);
  game.run.developer_mode = false;
}

}  // namespace
