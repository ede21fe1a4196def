// The math tests' check of a vector's three components, each within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include "math/vector3.h"

inline void ExpectVec(const vector3f& v, float x, float y, float z, float tol = 0.0f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}
