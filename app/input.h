// Keyboard and mouse input: the GLUT callbacks only record what happened, each frame takes one snapshot of it.
#pragma once

#include "gui/input_state.h"
#include "math/letterbox.h"

// A key that switches something (full screen, sound): one switch per real press, however long the
// key is held. Where the window system repeats a held key as presses alone (the desktop asks X for
// that), a release is always real and the next press a new one. Elsewhere a held key repeats as a
// release and a press that arrive together, so only a press that follows a release seen at the end
// of a frame is taken for a new one.
struct SwitchKey {
  bool down = false;          // held: the system's repeats of it are not new presses
  bool release_seen = false;  // it came up since the last frame ended (repeats as pairs)
  int waiting = 0;            // new presses the frame's one flag could not carry, for the next frames
};

// What the input callbacks have recorded since the last frame ended, and the edges they keep
// between frames; all zero at start. The key flags live for one frame: the frame loop clears them
// at its end. One instance, `input_record`; a replay starts from a fresh one.
struct InputRecord {
  bool button_down = false;     // the left mouse button is down
  float pointer_x = 0.0f;   // pointer x in window pixels, 0 at the left edge
  float pointer_y = 0.0f;   // pointer y in window pixels, 0 at the top edge, growing downwards
  int kp = 0;                   // code of the last character key typed
  bool r_pressed = false;       // "r" typed since the last frame ended (move tool)
  bool g_pressed = false;       // "g" (build tool)
  bool b_pressed = false;       // "b" (sacrifice tool)
  bool w_typed = false;      // "w" typed (the full-screen toggle)
  bool esc_pressed = false;     // Esc
  bool m_pressed = false;       // "m" (all sound off, or on again)

  bool press_unseen = false;     // the left button went down after the last frame ended
  bool release_waiting = false;  // ... and came up again before any frame saw it
  bool was_down = false;         // the left button was down in the last snapshot
  SwitchKey w_key, m_key;
};
extern InputRecord input_record;

void keyboard(unsigned char key, int x, int y);
void keyboard_up(unsigned char key, int x, int y);
void mouse_event(int button, int state, int x, int y);
void mouse(int x, int y);

// The frame's input, for a picture drawn into `box` of the window (Letterbox of the window's size):
// the pointer mapped through the box into layout units (the one place the frame maps it), the
// button and whether it went down since the last snapshot, the keys typed. Taken once a frame,
// before anything reads the input.
InputSnapshot TakeInputSnapshot(const PictureBox& box);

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
