// Tests of math/vector2: the two-float vector's layout and constructors.
#include "math/vector2.h"

#include <gtest/gtest.h>

TEST(Vector2f, HoldsTwoFloats) {
  static_assert(sizeof(vector2f) == 2 * sizeof(float), "two floats only");
  vector2f v;
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  vector2f w(1.5f, -2.0f);
  EXPECT_EQ(w.x, 1.5f);
  EXPECT_EQ(w.y, -2.0f);
}
