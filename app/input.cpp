// The keyboard and mouse callbacks and the input globals they set.
#include "app/input.h"

#include <GL/freeglut.h>

// Input state; lives for the whole run, the key flags are cleared at the end of every frame.
bool touch_event = false;
float touch_coord_x = 0.0f;
float touch_coord_y = 0.0f;
int kp = 0;
bool r_pressed = false;
bool g_pressed = false;
bool b_pressed = false;
bool F1_pressed = false;

namespace {
// Between-frame state of the button and of "w"; lives for the whole run.
bool press_unseen = false;      // the left button went down after the last frame ended
bool release_waiting = false;   // ... and came up again before any frame saw it
bool w_down = false;            // "w" is held: the system's repeats of it are not new presses
bool w_release_seen = false;    // "w" came up since the last frame ended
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
  // A held key repeats as release and press pairs that arrive together; only a press that
  // follows a release seen at the end of a frame is a new one.
  if (key == 'w') {
    if (!w_down) F1_pressed = true;
    w_down = true;
    w_release_seen = false;
  }
}

void keyboard_up(unsigned char key, int, int) {
  if (key == 'w') w_release_seen = true;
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
  if (w_release_seen) {
    w_down = false;
    w_release_seen = false;
  }
}

void mouse(int x, int y) {
  touch_coord_x = static_cast<float>(x);
  touch_coord_y = static_cast<float>(y);
}
