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

void PointerInLayoutUnits(float window_w, float window_h, int& X, int& Y) {
  X = TruncateOrZero(proportional(window_w, 512.0f, touch_coord_x));
  Y = TruncateOrZero(512.0f - proportional(window_h, 512.0f, touch_coord_y));
}
