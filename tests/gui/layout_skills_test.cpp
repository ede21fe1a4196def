// Tests of gui/layout_skills.h: the close button against the role column of content/layouts/skills.txt
// (each skill's row of buttons is its row of the skill table's: tests/game/skill_table_test.cpp).
#include "gui/layout_skills.h"

#include <gtest/gtest.h>

#include "support/layout_roles.h"
#include "support/skill_rows.h"

TEST(LayoutNames, SkillsClose) { ExpectRoles("skills.txt", {{SkillsLayout::kClose, "close"}}, kShopButtons); }
