// Start-up: the one-time set-up that runs before the main loop.
#pragma once

void init();

// What start-up does to the in-game layout once it is loaded: its background, the tray's and the
// screen buttons' pictures, and which buttons start hidden. The tests dress their layouts with it.
void DressInterface();
