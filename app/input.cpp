// The keyboard and mouse callbacks and the input globals they set.
#include "app/input.h"

#include <GL/glut.h>

// The input state these callbacks set is defined with its declaration, in gui/input_state.cpp.

namespace {
// A key that switches something (full screen, sound): a held key repeats as release and press
// pairs that arrive together; only a press that follows a release seen at the end of a frame is
// a new one.
struct SwitchKey {
  bool down = false;          // held: the system's repeats of it are not new presses
  bool release_seen = false;  // it came up since the last frame ended
};

// True when this press is a new one.
bool Pressed(SwitchKey& k) {
  const bool fresh = !k.down;
  k.down = true;
  k.release_seen = false;
  return fresh;
}

void FrameDone(SwitchKey& k) {
  if (k.release_seen) k = SwitchKey();
}

// Between-frame state of the button and of the switch keys; lives for the whole run.
bool press_unseen = false;      // the left button went down after the last frame ended
bool release_waiting = false;   // ... and came up again before any frame saw it
SwitchKey w_key, m_key;
}  // namespace

void keyboard(unsigned char key, int, int) {
  kp = key;
  if (key == 'r') {
    r_pressed = true;
  }
  if (key == 'g') {
    g_pressed = true;
  }
  if (key == 'b') {
    b_pressed = true;
  }
  if (key == 'w' && Pressed(w_key)) {
    F1_pressed = true;
  }
  if (key == 27) {  // Esc
    esc_pressed = true;
  }
  if (key == 'm' && Pressed(m_key)) {
    m_pressed = true;
  }
}

void keyboard_up(unsigned char key, int, int) {
  if (key == 'w') w_key.release_seen = true;
  if (key == 'm') m_key.release_seen = true;
}

void mouse_event(int button, int state, int, int) {
  if (button != GLUT_LEFT_BUTTON) {
    return;
  }
  // A tap's press and release may both arrive between two frames: the press is kept for the
  // next frame, and the release follows after it.
  if (state == GLUT_DOWN) {
    touch_event = true;
    press_unseen = true;
    release_waiting = false;
  } else if (press_unseen) {
    release_waiting = true;
  } else {
    touch_event = false;
  }
}

void InputFrameDone() {
  press_unseen = false;
  if (release_waiting) {
    touch_event = false;
    release_waiting = false;
  }
  FrameDone(w_key);
  FrameDone(m_key);
}

void mouse(int x, int y) {
  touch_coord_x = static_cast<float>(x);
  touch_coord_y = static_cast<float>(y);
}
