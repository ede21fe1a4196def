// The in-game buttons that open other screens: help, the skills shop and back to the main menu (Esc,
// or the player looking away, too).
#include "game/screen_buttons.h"

#include "game/world.h"
#include "gui/layout_interface.h"
#include "gui/screen_state.h"

void ScreenButtons(int clicked, const InputSnapshot& in) {
  if (clicked == InterfaceLayout::kHelp) screens.show_helps = true;
  if (clicked == InterfaceLayout::kBack || in.esc_pressed) screens.show_menu = true;  // Esc does what back does
  if (clicked == InterfaceLayout::kSkills && !game.game_over) screens.show_skills = true;
}

void MenuWhenUnwatched(bool looked_away) {
  if (looked_away && !screens.show_menu && !screens.show_skills && !screens.show_credits && !screens.show_helps) {
    screens.show_menu = true;
  }
}
