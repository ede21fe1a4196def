// The in-game buttons that open other screens: help, the skills shop and back to the main menu (Esc too).
#include "game/screen_buttons.h"

#include "game/world.h"
#include "gui/layout_interface.h"
#include "gui/screen_state.h"

void ScreenButtons(int clicked, const InputSnapshot& in) {
  if (clicked == InterfaceLayout::kHelp) screens.show_helps = true;
  if (clicked == InterfaceLayout::kBack || in.esc_pressed) screens.show_menu = true;  // Esc does what back does
  if (clicked == InterfaceLayout::kSkills && !game.game_over) screens.show_skills = true;
}
