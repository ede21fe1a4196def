// The skills the shop sells, one row each: its start level, its prices, the tuning values its levels give, its pictures and its row of the shop's layout.
#pragma once

#include <cstdint>
#include <iterator>

#include "game/world.h"
#include "gui/layout_skills.h"

// A skill's levels are 0 to kTopSkillLevel; a tuning row holds one value a level.
constexpr std::int32_t kTopSkillLevel = 2;
constexpr int kSkillLevels = kTopSkillLevel + 1;

struct SkillRow {
  const char* name;                   // as the replay dump and the saved game's messages name it
  std::int32_t start_level;           // the level every game starts at
  std::int32_t price[2];              // carrots for level 1 and for level 2
  float tuning[kSkillLevels];         // the tuning value at each level
  float RunState::*float_value;       // the tuning value it sets, when a float, else null
  std::int32_t RunState::*int_value;  // the tuning value it sets, when an int32, else null
  const char* picture_keys[3];        // its pictures in the pack: greyed, full colour, the large one in the shop
  SkillsLayout::Row buttons;          // its row in "skills.gui", button numbers as SkillsLayout::Row orders them
};

// Every skill: the order the replay dump lists them and the saved game holds their levels in;
// the shop, start-up and GameState::skill (a level per row) go through it too.
inline constexpr SkillRow kSkillTable[] = {
    {"speed", 0, {12, 25}, {30.0f, 60.0f, 90.0f}, &RunState::rabbits_speed, nullptr,
     {"Data/GUI/pu_speed_disabled.png", "Data/GUI/pu_speed.png", "Data/GUI/pu_speed_dcr.png"},
     {5, 32, 6, 18, 37, 27, 4, 17, 38}},
    {"build", 0, {5, 15}, {15.0f, 10.0f, 5.0f}, &RunState::building_delay, nullptr,
     {"Data/GUI/pu_build_disabled.png", "Data/GUI/pu_build.png", "Data/GUI/pu_build_dcr.png"},
     {8, 33, 9, 19, 46, 28, 7, 23, 39}},
    {"evasion", 0, {15, 30}, {0.0f, 25.0f, 50.0f}, nullptr, &RunState::evasion_chance,
     {"Data/GUI/pu_evasion_disabled.png", "Data/GUI/pu_evasion.png", "Data/GUI/pu_evasion_dcr.png"},
     {11, 34, 12, 20, 45, 29, 10, 24, 40}},
    {"progeny", 0, {10, 20}, {3.0f, 6.0f, 9.0f}, nullptr, &RunState::holes_capacity,
     {"Data/GUI/pu_progeny_disabled.png", "Data/GUI/pu_progeny.png", "Data/GUI/pu_progeny_dcr.png"},
     {2, 36, 3, 22, 43, 31, 1, 26, 42}},
    // Every game starts at eval's level 1, hence free.
    {"eval", 1, {0, 35}, {1.0f, 2.0f, 3.0f}, nullptr, &RunState::carrots_eval,
     {"Data/GUI/pu_eval_disabled.png", "Data/GUI/pu_eval.png", "Data/GUI/pu_eval_dcr.png"},
     {14, 35, 15, 21, 44, 30, 13, 25, 41}},
};
constexpr int kSkillCount = static_cast<int>(std::size(kSkillTable));

// The textures of each row's pictures, in the order of its picture_keys; start-up loads them
// (app/init.cpp). SkillPictures gives the row's three.
extern unsigned int skill_pictures[kSkillCount][3];
const unsigned int* SkillPictures(const SkillRow& skill);

// The game's level of the skill, a row of kSkillTable.
std::int32_t& SkillLevel(const SkillRow& skill);

// Each skill's level, bought in the shop, becomes its tuning value; an unknown level changes nothing.
void ApplySkills();

// Developer mode: every skill at its top level.
void MaxAllSkills();
