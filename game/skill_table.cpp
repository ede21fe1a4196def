// The skill table and what the levels do to the tuning values.
#include "game/skill_table.h"

#include "assets/texture_tables.h"

const SkillRow kSkillTable[kSkillCount] = {
    {"speed", &SkillLevels::speed, {12, 25}, {30.0f, 60.0f, 90.0f}, &RunState::rabbits_speed, nullptr, GUI::pu_speed,
     SkillsLayout::kSpeed},
    {"build", &SkillLevels::build, {5, 15}, {15.0f, 10.0f, 5.0f}, &RunState::building_delay, nullptr, GUI::pu_build,
     SkillsLayout::kBuild},
    {"evasion", &SkillLevels::evasion, {15, 30}, {0.0f, 25.0f, 50.0f}, nullptr, &RunState::evasion_chance,
     GUI::pu_evasion, SkillsLayout::kEvasion},
    {"progeny", &SkillLevels::progeny, {10, 20}, {3.0f, 6.0f, 9.0f}, nullptr, &RunState::holes_capacity,
     GUI::pu_progeny, SkillsLayout::kProgeny},
    // Eval's level 1 is where every game starts (SkillLevels), hence free.
    {"eval", &SkillLevels::eval, {0, 35}, {1.0f, 2.0f, 3.0f}, nullptr, &RunState::carrots_eval, GUI::pu_eval,
     SkillsLayout::kEval},
};

std::int32_t& SkillLevel(const SkillRow& skill) { return game.skill.*skill.level; }

void ApplySkills() {
  for (const SkillRow& skill : kSkillTable) {
    const std::int32_t level = SkillLevel(skill);
    if (level < 0 || level > kTopSkillLevel) continue;
    if (skill.float_value) game.run.*skill.float_value = skill.tuning[level];
    if (skill.int_value) game.run.*skill.int_value = static_cast<std::int32_t>(skill.tuning[level]);
  }
}

void MaxAllSkills() {
  for (const SkillRow& skill : kSkillTable) SkillLevel(skill) = kTopSkillLevel;
}
