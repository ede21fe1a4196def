// Tests of math/vector3: precision, NaN behaviour, the operators and equality of the three-float vector.
#include "math/vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expect_vector3.h"

TEST(Vector3f, LengthAndQuadraticLength) {
  static_assert(sizeof(vector3f) == 3 * sizeof(float), "three floats only");
  EXPECT_EQ(vector3f(3, 0, 4).length(), 5.0f);
  EXPECT_EQ(vector3f(3, 0, 4).quadratic_length(), 25.0f);
  EXPECT_EQ(vector3f(1, 2, 2).length(), 3.0f);
  EXPECT_EQ(vector3f().length(), 0.0f);
}

TEST(Vector3f, NormalizeDividesAndZeroGivesNaNWithoutTrap) {
  vector3f v(3, 0, 4);
  v.normalize();
  ExpectVec(v, 0.6f, 0.0f, 0.8f);
  vector3f zero;
  zero.normalize();
  EXPECT_TRUE(std::isnan(zero.x));
  EXPECT_TRUE(std::isnan(zero.y));
  EXPECT_TRUE(std::isnan(zero.z));
}

TEST(Vector3f, OperatorsAreComponentWise) {
  const vector3f a(1, 2, 3), b(4, 5, 6);
  ExpectVec(a + b, 5, 7, 9);
  ExpectVec(a - b, -3, -3, -3);
  ExpectVec(a * b, 4, 10, 18);
  ExpectVec(a * 2.0f, 2, 4, 6);
  ExpectVec(2.0f * a, 2, 4, 6);
  ExpectVec(b / a, 4, 2.5f, 2);
  ExpectVec(+a, 1, 2, 3);
  ExpectVec(a, 1, 2, 3);  // operands unchanged
  vector3f c = a;
  c += b;
  ExpectVec(c, 5, 7, 9);
  c -= a;
  ExpectVec(c, 4, 5, 6);
  c.set(7, 8, 9);
  ExpectVec(c, 7, 8, 9);
}

TEST(Vector3f, DivisionByFloatIsThreeDivisions) {
  // x / 3 differs from x * (1/3) in float for some x; the division must match the quotient.
  int differing = 0;
  for (int i = 1; i < 200; ++i) {
    float x = static_cast<float>(i) * 0.7f;
    vector3f q = vector3f(x, -x, x * 3.0f) / 3.0f;
    EXPECT_EQ(q.x, x / 3.0f);
    EXPECT_EQ(q.y, -x / 3.0f);
    EXPECT_EQ(q.z, (x * 3.0f) / 3.0f);
    if (x / 3.0f != x * (1.0f / 3.0f)) {
      ++differing;
    }
  }
  EXPECT_GT(differing, 0);  // the table does contain cases where a reciprocal would be wrong
}

TEST(Vector3f, EqualityIsExact) {
  EXPECT_TRUE(vector3f(1, 2, 3) == vector3f(1, 2, 3));
  EXPECT_FALSE(vector3f(1, 2, 3) == vector3f(1, 2, 3.5f));
  EXPECT_TRUE(vector3f(1, 2, 3) != vector3f(1, 2.000001f, 3));
  vector3f n(1, std::nanf(""), 3);
  EXPECT_TRUE(n != n);
  EXPECT_FALSE(n == n);
}

TEST(Vector3f, NegatedZeroHoldsNegativeZerosAndStillEqualsZero) {
  vector3f z = -vector3f();
  EXPECT_TRUE(std::signbit(z.x) && std::signbit(z.y) && std::signbit(z.z));
  EXPECT_TRUE(z == vector3f());
  ExpectVec(-vector3f(1, -2, 3), -1, 2, -3);
}
