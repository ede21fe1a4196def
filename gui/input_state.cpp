// The pointer of the input state mapped into layout units.
#include "gui/input_state.h"

#include "math/interpolation.h"
#include "math/truncate.h"

void PointerInLayoutUnits(float window_w, float window_h, int& X, int& Y) {
  X = TruncateOrZero(proportional(window_w, 512.0f, touch_coord_x));
  Y = TruncateOrZero(512.0f - proportional(window_h, 512.0f, touch_coord_y));
}
