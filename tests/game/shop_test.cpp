// The skills shop's rules: which purchases go through and what they leave, the price the shop
// shows at each level, and each skill on sale tied to its own level and prices.
#include "game/shop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "game/skill_table.h"
#include "game/world.h"
#include "support/skill_rows.h"

namespace {

// Keeps the shop's globals as the test found them.
class ShopRules : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_carrots_ = game.n_carrots;
    saved_speed_ = Level("speed");
    saved_eval_ = Level("eval");
  }
  void TearDown() override {
    game.n_carrots = saved_carrots_;
    Level("speed") = saved_speed_;
    Level("eval") = saved_eval_;
  }

 private:
  std::int32_t saved_carrots_ = 0, saved_speed_ = 0, saved_eval_ = 0;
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

TEST(ShopOffers, EachSkillSellsItsOwnLevelAtItsOwnPrices) {
  struct Case {
    const char* what;
    std::int32_t* level;
    std::int32_t price_x1, price_x2;
  };
  const Case kCases[] = {
      {"speed", &Level("speed"), 12, 25},  {"build", &Level("build"), 5, 15},
      {"evasion", &Level("evasion"), 15, 30}, {"eval", &Level("eval"), 0, 35},
      {"progeny", &Level("progeny"), 10, 20},
  };
  EXPECT_EQ(std::size(kCases), std::size(kSkillTable));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(&SkillLevel(SkillNamed(c.what)), c.level);
    EXPECT_EQ(SkillPrice(SkillNamed(c.what), 1), c.price_x1);
    EXPECT_EQ(SkillPrice(SkillNamed(c.what), 2), c.price_x2);
  }
}

}  // namespace
