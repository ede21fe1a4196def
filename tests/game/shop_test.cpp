// The skills shop's rules: which purchases go through and what they leave, the price the shop
// shows at each level, and each skill on sale tied to its own level and prices.
#include "game/shop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/skill_table.h"
#include "game/world.h"
#include "support/skill_rows.h"

namespace {

// Keeps the shop's globals as the test found them.
class ShopRules : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_carrots_ = game.n_carrots;
    saved_levels_ = game.skill;
  }
  void TearDown() override {
    game.n_carrots = saved_carrots_;
    game.skill = saved_levels_;
  }

 private:
  std::int32_t saved_carrots_ = 0;
  std::vector<std::int32_t> saved_levels_;
};

struct Purchase {
  const char* what;
  const char* skill;
  std::int32_t level_before, carrots_before;
  std::int32_t buying;  // the level bought
  bool bought;
  std::int32_t level_after, carrots_after;
};

// Speed costs 12 and 25, eval 0 and 35 (eval starts every game at level 1).
const Purchase kPurchases[] = {
    {"level 1 with carrots to spare", "speed", 0, 20, 1, true, 1, 8},
    {"level 1 for exactly its price", "speed", 0, 12, 1, true, 1, 0},
    {"level 1 one carrot short", "speed", 0, 11, 1, false, 0, 11},
    {"level 2 after level 1", "speed", 1, 30, 2, true, 2, 5},
    {"level 2 one carrot short", "speed", 1, 24, 2, false, 1, 24},
    {"level 2 straight from 0, its own price only", "speed", 0, 25, 2, true, 2, 0},
    {"level 1 again", "speed", 1, 99, 1, false, 1, 99},
    {"level 1 at the top level", "speed", 2, 99, 1, false, 2, 99},
    {"level 2 at the top level", "speed", 2, 99, 2, false, 2, 99},
    {"eval's free level 1 it already has", "eval", 1, 0, 1, false, 1, 0},
    {"eval's level 2 from its starting level", "eval", 1, 35, 2, true, 2, 0},
};

TEST_F(ShopRules, APurchaseGoesThroughOnlyBelowTheLevelAndWithinTheStore) {
  for (const Purchase& p : kPurchases) {
    SCOPED_TRACE(p.what);
    const SkillRow& skill = SkillNamed(p.skill);
    SkillLevel(skill) = p.level_before;
    game.n_carrots = p.carrots_before;
    EXPECT_EQ(CanBuySkill(skill, p.buying), p.bought);
    // Asking changes nothing.
    EXPECT_EQ(SkillLevel(skill), p.level_before);
    EXPECT_EQ(game.n_carrots, p.carrots_before);
    EXPECT_EQ(BuySkill(skill, p.buying), p.bought);
    EXPECT_EQ(SkillLevel(skill), p.level_after);
    EXPECT_EQ(game.n_carrots, p.carrots_after);
  }
}

TEST_F(ShopRules, TheShownPriceIsTheNextLevelsAndItsColourFollowsTheStore) {
  struct Case {
    std::int32_t level, priced, price;
  };
  const Case kCases[] = {{0, 1, 12}, {1, 2, 25}, {2, 0, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    Level("speed") = c.level;
    EXPECT_EQ(PricedSkillLevel(SkillNamed("speed")), c.priced);
    if (c.priced != 0) {
      EXPECT_EQ(SkillPrice(SkillNamed("speed"), c.priced), c.price);
    }
  }
  game.n_carrots = 12;
  EXPECT_TRUE(CanAfford(12));
  EXPECT_FALSE(CanAfford(13));
}

// Buying a skill moves that skill alone: each row's purchase takes its own prices from the store
// and leaves every other skill where it stood.
TEST_F(ShopRules, EachSkillSellsItsOwnLevelAtItsOwnPrices) {
  for (const SkillRow& skill : kSkillTable) {
    SCOPED_TRACE(skill.name);
    game.skill = StartingSkillLevels();
    SkillLevel(skill) = 0;
    std::vector<std::int32_t> expected = game.skill;
    game.n_carrots = 1000;
    ASSERT_TRUE(BuySkill(skill, 1));
    ASSERT_TRUE(BuySkill(skill, 2));
    expected[static_cast<std::size_t>(&skill - kSkillTable)] = 2;
    EXPECT_EQ(game.skill, expected);
    EXPECT_EQ(game.n_carrots, 1000 - skill.price[0] - skill.price[1]);
  }
}

}  // namespace
