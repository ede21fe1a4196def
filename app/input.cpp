// The keyboard and mouse callbacks and the input globals they set.
#include "app/input.h"

#include <GL/glut.h>

// The input state these callbacks set is defined with its declaration, in gui/input_state.cpp.

namespace {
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

bool releases_are_real = false;

// A typed switch key: sets its frame flag for a new press, or keeps the press for the next frame
// when this frame's flag is already set (pressed, released and pressed again between two frames).
void Press(SwitchKey& k, bool& flag) {
  const bool fresh = !k.down;
  k.down = true;
  k.release_seen = false;
  if (!fresh) return;
  if (!flag) {
    flag = true;
  } else if (k.waiting < 2) {  // a burst of presses within one frame toggles at most three times
    ++k.waiting;
  }
}

void Release(SwitchKey& k) {
  if (releases_are_real) {
    k.down = false;
  } else {
    k.release_seen = true;
  }
}

void FrameDone(SwitchKey& k, bool& flag) {
  if (k.release_seen) k = SwitchKey{false, false, k.waiting};
  if (k.waiting > 0 && !flag) {
    flag = true;
    --k.waiting;
  }
}

// Between-frame state of the button and of the switch keys; lives for the whole run.
bool press_unseen = false;      // the left button went down after the last frame ended
bool release_waiting = false;   // ... and came up again before any frame saw it
SwitchKey w_key, m_key;
}  // namespace

void SetKeyReleasesAreReal(bool real) { releases_are_real = real; }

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
  if (key == 'w') {
    Press(w_key, F1_pressed);
  }
  if (key == 27) {  // Esc
    esc_pressed = true;
  }
  if (key == 'm') {
    Press(m_key, m_pressed);
  }
}

void keyboard_up(unsigned char key, int, int) {
  if (key == 'w') Release(w_key);
  if (key == 'm') Release(m_key);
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
  FrameDone(w_key, F1_pressed);
  FrameDone(m_key, m_pressed);
}

void mouse(int x, int y) {
  touch_coord_x = static_cast<float>(x);
  touch_coord_y = static_cast<float>(y);
}
