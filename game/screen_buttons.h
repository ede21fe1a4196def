// The in-game buttons that open other screens: help, the skills shop and back to the main menu.
#pragma once

#include "gui/input_state.h"

// A click on help or back raises that screen's flag; the shop opens only while the game runs.
// Esc does what back does. The flags take effect in the next frame.
void ScreenButtons(int clicked, const InputSnapshot& in);
