// The skill table for the tests: a row by its name, a game's level of it, and the shop's count of buttons.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/skill_table.h"

// How many buttons the shop's layout has: every skill's row, and close.
constexpr int kShopButtons = kSkillCount * static_cast<int>(sizeof(SkillsLayout::Row) / sizeof(int)) + 1;

// The row of the skill of that name. A name no row has is no constant (a constexpr use fails to
// compile) and throws when asked at run time.
constexpr const SkillRow& SkillNamed(std::string_view name) {
  for (const SkillRow& skill : kSkillTable) {
    if (name == skill.name) return skill;
  }
  throw "no skill of that name";
}

// A game's level of the skill of that name; `game`'s when no game is named.
inline std::int32_t& LevelIn(GameState& state, std::string_view name) {
  return state.skill[static_cast<std::size_t>(&SkillNamed(name) - kSkillTable)];
}
inline std::int32_t& Level(std::string_view name) { return LevelIn(game, name); }
