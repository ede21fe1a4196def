// The keyboard and mouse callbacks, what they record, and the frame's snapshot of it.
#include "app/input.h"

#include <GL/glut.h>

#include "math/layout_units.h"
#include "math/truncate.h"

InputRecord input_record;

namespace {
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

}  // namespace

void SetKeyReleasesAreReal(bool real) { releases_are_real = real; }

void keyboard(unsigned char key, int, int) {
  input_record.kp = key;
  if (key == 'r') {
    input_record.r_pressed = true;
  }
  if (key == 'g') {
    input_record.g_pressed = true;
  }
  if (key == 'b') {
    input_record.b_pressed = true;
  }
  if (key == 'w') {
    Press(input_record.w_key, input_record.w_typed);
  }
  if (key == 27) {  // Esc
    input_record.esc_pressed = true;
  }
  if (key == 'm') {
    Press(input_record.m_key, input_record.m_pressed);
  }
}

void keyboard_up(unsigned char key, int, int) {
  if (key == 'w') Release(input_record.w_key);
  if (key == 'm') Release(input_record.m_key);
}

void mouse_event(int button, int state, int, int) {
  if (button != GLUT_LEFT_BUTTON) {
    return;
  }
  // A tap's press and release may both arrive between two frames: the press is kept for the
  // next frame, and the release follows after it.
  if (state == GLUT_DOWN) {
    input_record.button_down = true;
    input_record.press_unseen = true;
    input_record.release_waiting = false;
  } else if (input_record.press_unseen) {
    input_record.release_waiting = true;
  } else {
    input_record.button_down = false;
  }
}

void InputFrameDone() {
  input_record.press_unseen = false;
  if (input_record.release_waiting) {
    input_record.button_down = false;
    input_record.release_waiting = false;
  }
  FrameDone(input_record.w_key, input_record.w_typed);
  FrameDone(input_record.m_key, input_record.m_pressed);
}

void mouse(int x, int y) {
  input_record.pointer_x = static_cast<float>(x);
  input_record.pointer_y = static_cast<float>(y);
}

InputSnapshot TakeInputSnapshot(const PictureBox& box) {
  const InputRecord& r = input_record;
  InputSnapshot in;
  in.picture_w = box.width;
  in.picture_h = box.height;
  in.pixel_x = TruncateOrZero(r.pointer_x) - box.x;
  in.pixel_y = TruncateOrZero(r.pointer_y) - box.top;
  // Window y runs downwards, the layout's upwards. Less 0 where the picture is the whole window:
  // exactly the floats the window's own mapping gave.
  const float x = r.pointer_x - static_cast<float>(box.x);
  const float y = r.pointer_y - static_cast<float>(box.top);
  in.x = LayoutXOrZero(static_cast<float>(box.width), x);
  in.y = LayoutYOrZero(static_cast<float>(box.height), y);
  in.down = r.button_down;
  in.pressed = r.button_down && !r.was_down;
  input_record.was_down = r.button_down;
  in.key = r.kp;
  in.r_pressed = r.r_pressed;
  in.g_pressed = r.g_pressed;
  in.b_pressed = r.b_pressed;
  in.w_pressed = r.w_typed;
  in.esc_pressed = r.esc_pressed;
  in.m_pressed = r.m_pressed;
  return in;
}
