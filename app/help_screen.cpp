// The help screen, shown while its flag is set (it acts and queues its draws): one picture and a close button (or Esc) back to the game.
#include "app/frame.h"
#include "app/screens.h"
#include "gui/input_state.h"
#include "gui/layout.h"
#include "gui/layout_help.h"
#include "gui/layouts.h"

// Without a close button in the layout any click closes the help, so that the game can go on.
// Esc closes it as the close button does: the key a player reaches for to leave a screen.
void HelpScreen(const InputSnapshot& in) {
  QueueLayoutDisplay(helps);
  const bool no_close = !helps.GetButton(HelpLayout::kClose);
  if (helps.Event(GUILab::kClick) == HelpLayout::kClose || (no_close && in.pressed) || in.esc_pressed) {
    screens.show_helps = false;
  }
}
