// The small geometric helpers: the sign test and the slope and distance.
#include <gtest/gtest.h>

#include <cmath>

#include "math/geometry.h"
#include "math/vector3.h"

TEST(Geometry, OppositeSign) {
  struct Case { float a, b; bool out; };
  const Case cases[] = {{-1, 0, true}, {0, -1, true}, {0, 0, false}, {-1, -2, false}, {3, 4, false}, {-0.5f, 2, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(OppositeSign(c.a, c.b), c.out) << c.a << "," << c.b;
  }
}

TEST(Geometry, SlopeAndDistance) {
  EXPECT_FLOAT_EQ(SlopeV3F(vector3f(1, 0, 0), vector3f(0, 1, 0)), 90.0f);
  EXPECT_FLOAT_EQ(SlopeV3F(vector3f(0, 1, 0), vector3f(1, 0, 0)), 270.0f);
  EXPECT_FLOAT_EQ(SlopeV3F(vector3f(1, 0, 9), vector3f(0, 1, -4)), 90.0f);
  // Across the negative x axis the raw difference leaves 0..360 and is brought back.
  EXPECT_NEAR(SlopeV3F(vector3f(-1, 0.001f, 0), vector3f(-1, -0.001f, 0)), 0.11459f, 1e-3f);
  EXPECT_NEAR(SlopeV3F(vector3f(-1, -0.001f, 0), vector3f(-1, 0.001f, 0)), 359.8854f, 1e-3f);
  // The difference of the two float angles times 180 in float, divided by pi in double: for some
  // of these directions a float division rounds to another value.
  int float_division_differs = 0;
  for (float t = 0.1f; t < 3.0f; t += 0.13f) {
    const vector3f a(1.0f, 0.25f, 0.0f), b(std::cos(t), std::sin(t), 0.0f);
    const float raw = (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * 180.0f;
    if (raw < 0.0f) continue;
    EXPECT_EQ(SlopeV3F(a, b), static_cast<float>(static_cast<double>(raw) / 3.14159265358979323846)) << t;
    float_division_differs += SlopeV3F(a, b) != raw / 3.14159265f;
  }
  EXPECT_GT(float_division_differs, 0);
  EXPECT_EQ(GetDistanceBetween(0, 0, 0, 3, 4, 0), 5.0f);
  EXPECT_EQ(GetDistanceBetween(1, 2, 3, 1, 2, 3), 0.0f);
  EXPECT_EQ(GetDistanceBetween(1, 1, 1, -1, -1, 0), 3.0f);
}
