// Truncation toward zero and its two policies out of range.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "math/truncate.h"

// The two policies differ only where no int holds the value: zero for the pointer mapping,
// the nearer end of int for the button tests and the emitter.
TEST(Truncate, TowardZeroWithTwoPoliciesOutOfRange) {
  const float inf = INFINITY;
  const struct {
    float v;
    int or_zero;
    int saturating;
  } cases[] = {
      {1.9f, 1, 1},
      {-1.9f, -1, -1},
      {-0.5f, 0, 0},
      {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
      {-2147483648.0f, 0, INT_MIN},              // exactly INT_MIN, but outside the open range
      {2147483648.0f, 0, INT_MAX},
      {1e30f, 0, INT_MAX},
      {-1e30f, 0, INT_MIN},
      {inf, 0, INT_MAX},
      {-inf, 0, INT_MIN},
      {NAN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateOrZero(c.v), c.or_zero) << c.v;
    EXPECT_EQ(TruncateSaturating(c.v), c.saturating) << c.v;
  }
}
