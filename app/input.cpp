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
    F1_pressed = true;
  }
}

void mouse_event(int button, int state, int, int) {
  if (button != GLUT_LEFT_BUTTON) {
    return;
  }
  touch_event = (state == GLUT_DOWN);
}

void mouse(int x, int y) {
  touch_coord_x = static_cast<float>(x);
  touch_coord_y = static_cast<float>(y);
}
