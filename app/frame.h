// The frame loop: the screen flags, the frame time, the cursor picture and the GLUT display/reshape.
#pragma once

// The frame time and the screen state are declared and defined where the layers below read them;
// the frame loop measures the one and resets the cursor of the other every frame.
#include "gui/screen_state.h"
#include "math/frame_time.h"

extern bool fullscreen;  // the window is in full-screen mode (true at start)

void display();                       // draws one whole frame
void reshape(int width, int height);  // viewport over the whole window
void SwapFS();                        // full screen <-> a 640 x 480 window at (200, 200)
