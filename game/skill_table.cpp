// The skills' levels as a game starts them, and what the levels do to the tuning values.
#include "game/skill_table.h"

// Finds a skill's level and pictures by its row's position in kSkillTable, so callers must pass a
// row of the table itself, not a copy; ApplySkills turns those levels into tuning values.
std::vector<std::int32_t> StartingSkillLevels() {
  std::vector<std::int32_t> levels;
  levels.reserve(kSkillCount);
  for (const SkillRow& skill : kSkillTable) levels.push_back(skill.start_level);
  return levels;
}

unsigned int skill_pictures[kSkillCount][3] = {};

const unsigned int* SkillPictures(const SkillRow& skill) {
  return skill_pictures[static_cast<std::size_t>(&skill - kSkillTable)];
}

std::int32_t& SkillLevel(const SkillRow& skill) { return game.skill[static_cast<std::size_t>(&skill - kSkillTable)]; }

void ApplySkills() {
  for (const SkillRow& skill : kSkillTable) {
    const std::int32_t level = SkillLevel(skill);
    // Any other level would index outside tuning; the skill's field then keeps its last value.
    if (level < 0 || level > kTopSkillLevel) continue;
    if (skill.float_value) game.run.*skill.float_value = skill.tuning[level];
    // Evasion at level 1 sets evasion_chance to 25.
    if (skill.int_value) game.run.*skill.int_value = static_cast<std::int32_t>(skill.tuning[level]);
  }
}

void MaxAllSkills() {
  for (const SkillRow& skill : kSkillTable) SkillLevel(skill) = kTopSkillLevel;
}
