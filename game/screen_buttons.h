// The in-game buttons that open other screens (help, the skills shop, back to the main menu), and
// the menu that a game the player no longer watches goes to.
#pragma once

#include "gui/input_state.h"

// A click on help or back raises that screen's flag; the shop opens only while the game runs.
// Esc does what back does. The flags take effect in the next frame.
void ScreenButtons(int clicked, const InputSnapshot& in);

// The player looked away (another window took the focus, the page was hidden, the phone was
// turned upright): a game being played goes to the main menu, as Esc takes it there, before it
// runs a frame unwatched; on every other screen the game is paused already and nothing changes.
void MenuWhenUnwatched(bool looked_away);
