// The in-game buttons that open other screens: help, the skills shop and back to the main menu.
#pragma once

// A click on help or back raises that screen's flag; the shop opens only while the game runs.
// The flags take effect in the next frame.
void ScreenButtons(int clicked);
