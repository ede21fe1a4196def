// The skills shop's rules: prices, what can be bought, and a purchase.
#include "game/shop.h"

#include "game/world.h"

// Checks and purchases work on the live game's store and levels; BuySkill repeats the check
// itself, so a caller may skip it.
std::int32_t SkillPrice(const SkillRow& skill, std::int32_t level) {
  return level == 1 ? skill.price[0] : skill.price[1];
}

std::int32_t PricedSkillLevel(const SkillRow& skill) {
  if (SkillLevel(skill) < 1) return 1;
  if (SkillLevel(skill) == 1) return 2;
  return 0;
}

bool CanAfford(std::int32_t price) { return game.n_carrots >= price; }

bool CanBuySkill(const SkillRow& skill, std::int32_t level) {
  return SkillLevel(skill) < level && CanAfford(SkillPrice(skill, level));
}

bool BuySkill(const SkillRow& skill, std::int32_t level) {
  if (!CanBuySkill(skill, level)) return false;
  SkillLevel(skill) = level;
  // The price follows the level argument, not the levels passed over: speed from 0 to 2 costs 25,
  // not 37.
  game.n_carrots = game.n_carrots - SkillPrice(skill, level);
  return true;
}
