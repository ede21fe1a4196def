// The percent-based interpolation pair.
#include "math/interpolation.h"

// With a = 20, b = 60 and rate = 25 the terms are 15 + 20 - 5 = 30.
float RateInterpole(float a, float b, float rate) { return (b / 100.0f) * rate + a - (a / 100.0f) * rate; }

float GetRate(float value, float total) {
  float r = value * 100.0f / total;
  // Not-a-number fails both tests and so passes through.
  if (r > 100.0f) {
    r = 100.0f;
  }
  if (r < 0.0f) {
    r = 0.0f;
  }
  return r;
}
