// A touch press that hits no target of the screen shown takes the nearest one within reach.
#pragma once

#include <vector>

#include "gui/tap_reach.h"
#include "math/letterbox.h"

// The targets of the screen the frame shows, as each screen takes its clicks: the menu's shown
// buttons, the credits' close and web-page hot spot, the help's close, the shop's buy and close
// buttons, the game's (game/tools.h).
std::vector<TapTarget> ScreenTapTargets();

// For the first frame of a press made by touch: when the pointer lies in no target of the screen
// shown, it is moved just inside the nearest one whose edge is within kTapReachCssPixels, for the
// rest of the press. `box` is the picture's box in the window, `pixels_per_css_px` the window
// pixels a CSS pixel of the page spans, and (pointer_x, pointer_y) the pointer in window pixels as
// the input callbacks recorded it. Returns whether the pointer moved.
bool ReachForTapTarget(const PictureBox& box, float pixels_per_css_px, float& pointer_x, float& pointer_y);
