// The in-game buttons that open other screens: help, the skills shop and back to the main menu (Esc,
// or the player looking away, too).
#include "game/screen_buttons.h"

#include "game/world.h"
#include "gui/input_state.h"
#include "gui/layout_interface.h"
#include "gui/screen_state.h"

void ScreenButtons(int clicked) {
  if (clicked == InterfaceLayout::kHelp) show_helps = true;
  if (clicked == InterfaceLayout::kBack || esc_pressed) show_menu = true;  // Esc does what back does
  if (clicked == InterfaceLayout::kSkills && !game_over) show_skills = true;
}

void MenuWhenUnwatched(bool looked_away) {
  if (looked_away && !show_menu && !show_skills && !show_credits && !show_helps) show_menu = true;
}
