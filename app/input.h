// Keyboard and mouse input state: the GLUT callbacks only record what happened, the next frame reads it.
#pragma once

// The input globals are declared where the layers below read them; the callbacks here define and
// set them.
#include "gui/input_state.h"

void keyboard(unsigned char key, int x, int y);
void keyboard_up(unsigned char key, int x, int y);
void mouse_event(int button, int state, int x, int y);
void mouse(int x, int y);

// Called by the frame loop at the end of every frame, once the frame has read and cleared the
// key flags: a release that came before any frame saw its press takes effect now, a released "w"
// or "m" may switch again, and a second press of one that came within the same frame sets its
// flag for the next frame.
void InputFrameDone();

// Whether a key's release callback means the key really came up: true where the window system
// sends a held key's repeats as presses alone (the desktop asks X for that when the window
// opens). False, the start: a held key's repeats may come as release and press pairs, and a
// release counts once a frame has ended after it.
void SetKeyReleasesAreReal(bool real);
