// Where the windowed mode's frame goes on the screen: the rule both desktops place the window by.
#pragma once

// The window system's frame around the window: its widths on each side, in pixels.
struct WmFrame {
  long left = 0, right = 0, top = 0, bottom = 0;
};

// Where the windowed mode puts the frame's edge along one screen axis: at 200 wherever the whole
// frame fits there; on a smaller screen up or left just enough to fit, and where it can't fit at
// all, so that the window's inside starts at the screen's edge (its top left corner is seen).
int FrameOrigin(int screen, int inside, long before, long after);
