// Test frames: a clean frame, the game's layout projection, the GUI's pointer as a frame's input.
#pragma once

#include "gui/input_state.h"

// The test window at width x height, the viewport over all of it, both matrices identity,
// blending and depth test off, colour opaque white, the frame cleared to opaque black.
void StartFrame(int width = 512, int height = 512);

// Both matrices set to the game's layout space: projection orthographic over 512 x 512 units
// (z from -1 to 1), modelview identity; the modelview is left current.
void SetLayoutProjection();

// Sixteen bands across the window in layout space, each of its own colour and alpha, drawn
// unblended with a white texture: a background on which any blend shows. Leaves the colour white.
void DrawColourBands();


// The frame's input as the GUI's pointer now stands (GUILab::input*): for the tests that call a
// screen or the frame pass directly, after setting the GUI's pointer themselves. No key typed.
InputSnapshot GuiInput();
