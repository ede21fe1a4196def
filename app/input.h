// Keyboard and mouse input state: the GLUT callbacks only record what happened, the next frame reads it.
#pragma once

// The input globals are declared where the layers below read them; the callbacks here define and
// set them.
#include "gui/input_state.h"

void keyboard(unsigned char key, int x, int y);
void keyboard_up(unsigned char key, int x, int y);
void mouse_event(int button, int state, int x, int y);
void mouse(int x, int y);

// Called by the frame loop at the end of every frame, once the frame has read the input: a
// release that came before any frame saw its press takes effect now, and a released "w" may
// toggle again.
void InputFrameDone();
