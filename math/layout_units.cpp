// The pointer in layout units: the one mapping, truncated by each rule.
#include "math/layout_units.h"

#include "math/interpolation.h"
#include "math/truncate.h"

namespace {
// The product first, in float: every caller has always rounded exactly so.
float ToLayoutX(float window_w, float x) { return proportional(window_w, 512.0f, x); }
float ToLayoutY(float window_h, float y) { return 512.0f - proportional(window_h, 512.0f, y); }
}  // namespace

int LayoutXOrZero(float window_w, float x) { return TruncateOrZero(ToLayoutX(window_w, x)); }
int LayoutYOrZero(float window_h, float y) { return TruncateOrZero(ToLayoutY(window_h, y)); }

int LayoutXSaturating(float window_w, float x) { return TruncateSaturating(ToLayoutX(window_w, x)); }
int LayoutYSaturating(float window_h, float y) { return TruncateSaturating(ToLayoutY(window_h, y)); }
