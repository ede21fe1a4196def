// What the front-end tests share: the shared window, recorded sounds, start-up on a data folder,
// and clicks on a layout's buttons.
#pragma once

#include <string>
#include <vector>

#include "gui/layout.h"
#include "support/fresh_start.h"
#include "support/play_recorder.h"

// Opens the 512 x 512 test window and records sounds (no WAV file is read).
void StartFrontEndTest();
// Removes the sound hook.
void EndFrontEndTest();

// Puts every texture table back to 0 and empties the world, then runs init() in `dir`
// (the current directory stays there).
void RunInitIn(const std::string& dir);

// The pointer over the layout point (x, y) in the 512 x 512 test window, button up, then (when
// press is true) down: the next Event(GUILab::kClick) reports a click there.
void PointAt(float x, float y, bool press);
// The pointer over the centre of a layout's button (which must exist).
void PointAtButton(GUILab& layout, int id, bool press);
// Releases the button where the pointer is.
void Release();
