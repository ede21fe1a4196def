// The main menu's layout "menu.gui" by button number.
#pragma once

// Numbers count from 1 in file order; the names follow content/layouts/menu.txt.
namespace MenuLayout {
constexpr int kQuit = 1;
constexpr int kPlay = 2;     // a new game, or back to the running one
constexpr int kCredits = 3;  // hovering it shows the skill cursor
constexpr int kRabbit = 4;   // the seated rabbit: blinks, counts clicks towards developer mode
constexpr int kNewGame = 5;  // abandons the game in progress for a fresh one; shown only then
}  // namespace MenuLayout
