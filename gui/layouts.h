// The five screen layouts of the game, loaded once at start-up.
#pragma once

#include "gui/layout.h"

extern GUILab menu;     // "menu.gui"
extern GUILab credits;  // "credits.gui"
extern GUILab helps;    // "help_0.gui"
extern GUILab skills;   // "skills.gui"
extern GUILab gui;      // "interface.gui", the in-game interface
