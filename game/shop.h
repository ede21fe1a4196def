// The skills shop's rules: what each skill's next level costs, whether it can be bought, and what
// buying it does to the store and the skill.
#pragma once

#include <cstdint>

#include "game/skill_table.h"

// The price of level 1 or 2 of the skill (any other level costs what level 2 does).
std::int32_t SkillPrice(const SkillRow& skill, std::int32_t level);

// The level whose price the shop shows: 1 below level 1, 2 at level 1, 0 (none) from level 2 on.
std::int32_t PricedSkillLevel(const SkillRow& skill);

// The store holds the price; a price equal to the store is affordable.
bool CanAfford(std::int32_t price);

// Level 1 or 2 of the skill can be bought now: the skill is below that level and its price is
// affordable. Level 2 can be bought straight from level 0, at its own price only.
bool CanBuySkill(const SkillRow& skill, std::int32_t level);

// Buys level 1 or 2 of the skill if it can be bought: the skill goes to that level and its price
// leaves the store. Returns whether it was bought; a refused purchase changes nothing.
bool BuySkill(const SkillRow& skill, std::int32_t level);
