// Float to int toward zero: out-of-range values give 0, or are pinned to the ends of int.
#include "math/truncate.h"

#include <climits>

// float(INT_MIN) is exactly -2^31 and float(INT_MAX) rounds up to 2^31: the open range between
// them is exactly the floats whose integer part an int holds.
int TruncateOrZero(float v) {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<int>(v);
}

int TruncateSaturating(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}
