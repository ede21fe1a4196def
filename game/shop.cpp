// The skills shop's rules: prices, what can be bought, and a purchase.
#include "game/shop.h"

#include "game/world.h"

namespace ShopOffer {
const SkillOffer kSpeed = {&game.skill.speed, &game.skill.speed_cost_x1, &game.skill.speed_cost_x2};
const SkillOffer kBuild = {&game.skill.build, &game.skill.build_cost_x1, &game.skill.build_cost_x2};
const SkillOffer kEvasion = {&game.skill.evasion, &game.skill.evasion_cost_x1, &game.skill.evasion_cost_x2};
const SkillOffer kEval = {&game.skill.eval, &game.skill.eval_cost_x1, &game.skill.eval_cost_x2};
const SkillOffer kProgeny = {&game.skill.progeny, &game.skill.progeny_cost_x1, &game.skill.progeny_cost_x2};
}  // namespace ShopOffer

std::int32_t SkillPrice(const SkillOffer& offer, std::int32_t level) {
  return level == 1 ? *offer.price_x1 : *offer.price_x2;
}

std::int32_t PricedSkillLevel(const SkillOffer& offer) {
  if (*offer.level < 1) return 1;
  if (*offer.level == 1) return 2;
  return 0;
}

bool CanAfford(std::int32_t price) { return game.n_carrots >= price; }

bool CanBuySkill(const SkillOffer& offer, std::int32_t level) {
  return *offer.level < level && CanAfford(SkillPrice(offer, level));
}

bool BuySkill(const SkillOffer& offer, std::int32_t level) {
  if (!CanBuySkill(offer, level)) return false;
  *offer.level = level;
  game.n_carrots = game.n_carrots - SkillPrice(offer, level);
  return true;
}
