// The skills the shop sells, one row each: the level it sets, its prices, the tuning values its levels give, its pictures and its row of the shop's layout.
#pragma once

#include <cstdint>

#include "game/world.h"
#include "gui/layout_skills.h"

// A skill's levels are 0 to kTopSkillLevel; a tuning row holds one value a level.
constexpr std::int32_t kTopSkillLevel = 2;
constexpr int kSkillLevels = kTopSkillLevel + 1;

struct SkillRow {
  const char* name;                   // as the replay dump names it
  std::int32_t SkillLevels::*level;   // the level bought, in GameState::skill
  std::int32_t price[2];              // carrots for level 1 and for level 2
  float tuning[kSkillLevels];         // the tuning value at each level
  float RunState::*float_value;       // the tuning value it sets, when a float, else null
  std::int32_t RunState::*int_value;  // the tuning value it sets, when an int32, else null
  const unsigned int* pictures;       // greyed, full colour, the large one in the shop (GUI::pu_*)
  SkillsLayout::Row buttons;          // its row in "skills.gui"
};

// Every skill, in the order the replay dump lists them; the shop and start-up go through it too.
constexpr int kSkillCount = 5;
extern const SkillRow kSkillTable[kSkillCount];

// The game's level of the skill.
std::int32_t& SkillLevel(const SkillRow& skill);

// Each skill's level, bought in the shop, becomes its tuning value; an unknown level changes nothing.
void ApplySkills();

// Developer mode: every skill at its top level.
void MaxAllSkills();
