// Tests of game/skill_table: each row's shop buttons are its row of the shop's layout, and what each
// skill's levels do in play, as the player sees it (evasion's odds: eagle_test.cpp).
#include "game/skill_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/world.h"
#include "game_fixture.h"
#include "support/layout_roles.h"
#include "support/layout_writer.h"
#include "support/skill_rows.h"

namespace {

TEST(SkillTable, EachRowsButtonsAreItsRowOfTheShopLayout) {
  std::vector<NamedButton> names;
  for (const SkillRow& r : kSkillTable) {
    const std::string s = std::string(r.name) + ": ";
    names.insert(names.end(), {{r.buttons.picture, s + "the large skill picture"},
                               {r.buttons.arrow_x1, s + "arrow towards level 1"},
                               {r.buttons.buy_x1, s + "buy level 1"},
                               {r.buttons.badge_x1, s + "1x badge"},
                               {r.buttons.tag_x1, s + "price tag of level 1"},
                               {r.buttons.arrow_x2, s + "arrow towards level 2"},
                               {r.buttons.buy_x2, s + "buy level 2"},
                               {r.buttons.badge_x2, s + "2x badge"},
                               {r.buttons.tag_x2, s + "price tag of level 2"}});
  }
  ExpectRoles("skills.txt", names, kShopButtons);
}

// What the player sees of a skill: `measure` run with the skill at each level in turn, from the
// fixture's game as the last run left it.
class SkillEffects : public GameTest {
 protected:
  std::vector<double> AtEachLevel(const char* skill, const std::function<double()>& measure) {
    std::vector<double> seen;
    for (int level = 0; level <= kTopSkillLevel; ++level) {
      Level(skill) = level;
      seen.push_back(measure());
    }
    return seen;
  }
};

// Each level's figure above the level below's (below it, where `rising` is false).
void ExpectEachLevelBetter(const std::vector<double>& seen, bool rising, const char* what) {
  for (std::size_t level = 1; level < seen.size(); ++level) {
    if (rising) {
      EXPECT_GT(seen[level], seen[level - 1]) << what << " at level " << level;
    } else {
      EXPECT_LT(seen[level], seen[level - 1]) << what << " at level " << level;
    }
  }
}

TEST_F(SkillEffects, SpeedMakesARabbitCoverMoreGroundASecond) {
  auto ground = [this] {
    game.rabbits.clear();
    Rabbit runner;
    runner.position.x = 50.0f;
    runner.destination.x = 450.0f;
    game.rabbits.push_back(runner);
    Frame(0.0f);  // the frame the level takes hold in
    Frames(30, 1.0f / 60.0f);
    return static_cast<double>(game.rabbits.back().position.x - 50.0f);
  };
  const std::vector<double> seen = AtEachLevel("speed", ground);
  EXPECT_GT(seen[0], 0.0) << "no running at level 0";
  ExpectEachLevelBetter(seen, true, "half a second's run");
  // A level the table doesn't know leaves the rabbits' speed as it was.
  Level("speed") = kTopSkillLevel + 1;
  EXPECT_EQ(ground(), seen.back());
}

TEST_F(SkillEffects, BuildFinishesANewBurrowSooner) {
  auto seconds_to_build = [this] {
    game.rabbits.clear();
    game.holes[3].count = 2;
    game.holes[4].state = HoleState::kEmptyPlot;
    game.holes[4].progress = 0.0f;
    game.n_carrots = 99;
    Key('g');
    Frame();
    Click(static_cast<int>(HoleButtonX(4)), 100);
    EXPECT_EQ(game.holes[4].state, HoleState::kUnderConstruction);
    int frames = 0;
    for (; frames < 800 && game.holes[4].state != HoleState::kBuilt; ++frames) Frame(0.05f);
    EXPECT_EQ(game.holes[4].state, HoleState::kBuilt) << "not built in 40 s";
    return 0.05 * frames;
  };
  ExpectEachLevelBetter(AtEachLevel("build", seconds_to_build), false, "time to build");
}

TEST_F(SkillEffects, ProgenyLetsABurrowHoldMoreRabbits) {
  auto rabbits_bred_in = [this] {
    game.rabbits.clear();
    game.holes[3].count = 2;
    game.n_carrots = 99;
    Frame();
    for (int i = 0; i < 20; ++i) Click(static_cast<int>(HoleButtonX(3)) + 18, 135);  // its breed button
    return static_cast<double>(game.holes[3].count);
  };
  const std::vector<double> seen = AtEachLevel("progeny", rabbits_bred_in);
  EXPECT_GT(seen[0], 2.0) << "no breeding at level 0";
  ExpectEachLevelBetter(seen, true, "a full burrow");
}

TEST_F(SkillEffects, EvalCreditsMoreCarrotsForACarrotBroughtHome) {
  auto carrots_for_one = [this] {
    game.rabbits.clear();
    game.holes[3].count = 2;
    game.carrots[5].collected = false;
    game.user_score = 0;
    game.n_carrots = 0;
    Click(static_cast<int>(CarrotX(5)), 210);
    for (int i = 0; i < 400 && !(game.user_score == 1 && game.rabbits.empty() && game.spawn_carrots_fx.empty()); ++i) {
      Frame(0.05f);
    }
    EXPECT_EQ(game.user_score, 1);
    EXPECT_TRUE(game.spawn_carrots_fx.empty()) << "the burst never reached the store";
    return static_cast<double>(game.n_carrots);
  };
  const std::vector<double> seen = AtEachLevel("eval", carrots_for_one);
  EXPECT_GT(seen[0], 0.0) << "nothing credited at level 0";
  ExpectEachLevelBetter(seen, true, "carrots credited");
}

}  // namespace
