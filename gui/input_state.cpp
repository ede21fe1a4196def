// The input state the input callbacks record, and the pointer mapped into layout units.
#include "gui/input_state.h"

#include "math/interpolation.h"
#include "math/truncate.h"

// Lives for the whole run; the key flags are cleared at the end of every frame.
bool touch_event = false;
float touch_coord_x = 0.0f;
float touch_coord_y = 0.0f;
int kp = 0;
bool r_pressed = false;
bool g_pressed = false;
bool b_pressed = false;
bool F1_pressed = false;
bool esc_pressed = false;
bool m_pressed = false;
int picture_x = 0;
int picture_y = 0;

void PointerInLayoutUnits(float picture_w, float picture_h, int& X, int& Y) {
  // Less 0 where the picture is the whole window: exactly the floats the window's mapping gave.
  const float x = touch_coord_x - static_cast<float>(picture_x);
  const float y = touch_coord_y - static_cast<float>(picture_y);
  X = TruncateOrZero(proportional(picture_w, 512.0f, x));
  Y = TruncateOrZero(512.0f - proportional(picture_h, 512.0f, y));
}
