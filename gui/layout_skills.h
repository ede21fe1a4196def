// The skills shop's layout "skills.gui" by button number: one row of buttons per skill, and close.
#pragma once

// Numbers count from 1 in file order; the names follow content/layouts/skills.txt.
namespace SkillsLayout {

// One skill's row, left to right on the screen.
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

constexpr Row kSpeed = {5, 32, 6, 18, 37, 27, 4, 17, 38};
constexpr Row kBuild = {8, 33, 9, 19, 46, 28, 7, 23, 39};
constexpr Row kEvasion = {11, 34, 12, 20, 45, 29, 10, 24, 40};
constexpr Row kEval = {14, 35, 15, 21, 44, 30, 13, 25, 41};
constexpr Row kProgeny = {2, 36, 3, 22, 43, 31, 1, 26, 42};

constexpr int kClose = 16;  // back to the game

}  // namespace SkillsLayout
