// The rule of three and the percent-based interpolation pair behind fades and gauges.
#pragma once

// scale * value / total, the product first.
template <typename T>
T proportional(T total, T scale, T value) {
  return scale * value / total;
}

// The value at rate percent of the way from a to b; the rate is not clamped.
float RateInterpole(float a, float b, float rate);

// value as a percentage of total, clamped to 0..100 (0 over 0 stays not-a-number).
float GetRate(float value, float total);
