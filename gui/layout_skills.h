// The skills shop's layout "skills.gui" by button number: what one skill's row of buttons is, and close.
#pragma once

// Numbers count from 1 in file order; the names follow content/layouts/skills.txt.
namespace SkillsLayout {

// One skill's row, left to right on the screen; each skill's numbers are in its row of the skill
// table (game/skill_table.h).
struct Row {
  int picture;   // the large skill picture
  int arrow_x1;  // arrow towards level 1 (always shown)
  int buy_x1;    // buy level 1
  int badge_x1;  // its 1x badge
  int tag_x1;    // its price tag; the price is printed by it
  int arrow_x2;  // arrow towards level 2 (shown from level 1 on)
  int buy_x2;    // buy level 2
  int badge_x2;  // its 2x badge
  int tag_x2;    // its price tag
};

constexpr int kClose = 16;  // back to the game

}  // namespace SkillsLayout
