// Tests of math/matrix4x4: element order, the setters, the rotations and the products.
#include "math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "expect_vector3.h"
#include "math/vector3.h"

// These tests pin the storage order of the matrix, what each setter keeps or overwrites, and the
// direction and precision of its rotations. The constructor takes its arguments row by row while m
// holds columns, so translation sits in m[12], m[13] and m[14]; later tests read those indices
// directly. Some checks compare exact floats or raw bytes, others allow a small tolerance where
// rounding enters. Points and vectors are transformed in place through a pointer, and products are
// judged by where they send a point.
TEST(Matrix4x4f, ConstructorTakesRowsAndStoresColumns) {
  matrix4x4f a(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1);
  matrix4x4f t;
  t.translate(vector3f(5, 6, 7));
  EXPECT_EQ(0, std::memcmp(a.m, t.m, sizeof a.m));
  matrix4x4f b(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int k = 0; k < 16; ++k) {
    // Argument k belongs to row k / 4 and column k % 4. For k = 6 that is row 1, column 2, stored
    // at m[2 * 4 + 1] = m[9].
    EXPECT_EQ(b.m[(k % 4) * 4 + k / 4], static_cast<float>(k)) << k;
  }
  EXPECT_EQ(b.m[4], 1.0f);
  EXPECT_EQ(b.m[12], 3.0f);
  EXPECT_EQ(b.m[1], 4.0f);
}

// Starting from all nines shows that a setter overwrites all sixteen elements. The later calls on
// the same matrix show that setters replace one another instead of accumulating: translate_z puts
// m[12] back to 0 after translate_x had made it 1.
TEST(Matrix4x4f, SettersStartFromIdentity) {
  matrix4x4f m(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
  m.translate_y(4.0f);
  matrix4x4f expect(1, 0, 0, 0, 0, 1, 0, 4, 0, 0, 1, 0, 0, 0, 0, 1);
  EXPECT_EQ(0, std::memcmp(m.m, expect.m, sizeof m.m));
  m.scale(vector3f(2, 3, 4));
  matrix4x4f s(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1);
  EXPECT_EQ(0, std::memcmp(m.m, s.m, sizeof m.m));
  m.translate_x(1.0f);
  EXPECT_EQ(m.m[12], 1.0f);
  EXPECT_EQ(m.m[13], 0.0f);
  m.translate_z(2.0f);
  EXPECT_EQ(m.m[14], 2.0f);
  EXPECT_EQ(m.m[12], 0.0f);
}

TEST(Matrix4x4f, AxisRotationsTurnCounterClockwise) {
  struct Case { int axis; vector3f in, out; };
  const Case cases[] = {
      {2, vector3f(1, 0, 0), vector3f(0, 1, 0)},
      {0, vector3f(0, 1, 0), vector3f(0, 0, 1)},
      {1, vector3f(0, 0, 1), vector3f(1, 0, 0)},
  };
  for (const Case& c : cases) {
    matrix4x4f m;
    m.translate(vector3f(5, 5, 5));  // rotations start from the identity, dropping this
    const float a = 90.0f;
    if (c.axis == 0) m.rotate_x(a);
    if (c.axis == 1) m.rotate_y(a);
    if (c.axis == 2) m.rotate_z(a);
    vector3f p = c.in;
    m.transformPoint(&p);
    // The tolerance is needed because 90 degrees in float radians is not exactly a quarter turn,
    // so the cosine comes out tiny but not 0.
    ExpectVec(p, c.out.x, c.out.y, c.out.z, 1e-6f);
  }
  // Single-precision conversion: the angle times the float constant, single sine and cosine.
  // For some of these angles radians from double pi, or a double sine, round to another float.
  int other_radians_differ = 0, double_sine_differs = 0;
  for (float a = 1.0f; a < 360.0f; a += 7.0f) {
    const float r = a * 0.017453292f;
    matrix4x4f m;
    m.rotate_z(a);
    EXPECT_EQ(m.m[1], std::sin(r)) << a;
    EXPECT_EQ(m.m[0], std::cos(r)) << a;
    matrix4x4f x;
    x.rotate_x(a);
    EXPECT_EQ(x.m[6], std::sin(r)) << a;
    vector3f axis(0, 0, 1);
    matrix4x4f g;
    g.rotate(a, axis);
    EXPECT_EQ(g.m[1], std::sin(r)) << a;
    const float rd = static_cast<float>(a * 3.14159265358979323846 / 180.0);
    // Counts the angles where the other conversion gives a different float. The final checks need
    // at least one, or the exact comparisons above could not tell the two conversions apart.
    other_radians_differ += std::sin(rd) != std::sin(r) || std::cos(rd) != std::cos(r);
    double_sine_differs += static_cast<float>(std::sin(static_cast<double>(r))) != std::sin(r) ||
                           static_cast<float>(std::cos(static_cast<double>(r))) != std::cos(r);
  }
  matrix4x4f m;
  m.rotate_z(30.0f);
  EXPECT_EQ(m.m[1], std::sin(30.0f * 0.017453292f));
  EXPECT_EQ(m.m[0], std::cos(30.0f * 0.017453292f));
  EXPECT_GT(other_radians_differ, 0);
  EXPECT_GT(double_sine_differs, 0);
}

TEST(Matrix4x4f, AxisAngleRotateNormalisesAxisAndKeepsTranslation) {
  matrix4x4f r;
  r.translate(vector3f(5, 6, 7));
  vector3f axis(0, 0, 2);
  r.rotate(90.0f, axis);
  // rotate normalises the caller's own vector, so (0, 0, 2) reads back as (0, 0, 1).
  ExpectVec(axis, 0, 0, 1);
  matrix4x4f z;
  z.rotate_z(90.0f);
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) {
      EXPECT_NEAR(r.m[c * 4 + row], z.m[c * 4 + row], 1e-6f) << c << "," << row;
    }
  }
  EXPECT_EQ(r.m[12], 5.0f);
  EXPECT_EQ(r.m[13], 6.0f);
  EXPECT_EQ(r.m[14], 7.0f);
  EXPECT_EQ(r.m[15], 1.0f);
  // A general axis: the point on the axis stays put, a perpendicular one turns by the angle.
  matrix4x4f g;
  vector3f diag(1, 1, 1);
  // A third of a turn about the diagonal cycles the axes, x to y, y to z and z to x.
  g.rotate(120.0f, diag);
  vector3f p(1, 0, 0);
  g.transformVector(&p);
  ExpectVec(p, 0, 1, 0, 1e-6f);
}

// The same matrix moves a point by (5, 6, 7) but leaves a vector alone, as a direction has no
// position.
TEST(Matrix4x4f, TransformVectorIgnoresTranslation) {
  matrix4x4f t;
  t.translate(vector3f(5, 6, 7));
  vector3f v(1, 1, 1);
  t.transformVector(&v);
  ExpectVec(v, 1, 1, 1);
  vector3f p(1, 1, 1);
  t.transformPoint(&p);
  ExpectVec(p, 6, 7, 8);
}

TEST(Matrix4x4f, ProductAppliesRightOperandFirst) {
  matrix4x4f rot, tr;
  rot.rotate_z(90.0f);
  tr.translate(vector3f(10, 0, 0));
  matrix4x4f rt = rot * tr;  // translate, then rotate
  vector3f p(1, 0, 0);
  rt.transformPoint(&p);
  // The point goes from (1, 0, 0) to (11, 0, 0), then turns to (0, 11, 0). The other order gives
  // (0, 1, 0), then (10, 1, 0).
  ExpectVec(p, 0, 11, 0, 1e-5f);
  matrix4x4f tr_rot = tr * rot;  // rotate, then translate
  vector3f q(1, 0, 0);
  tr_rot.transformPoint(&q);
  ExpectVec(q, 10, 1, 0, 1e-5f);
  // Element-wise sum, difference and scaling, operands unchanged.
  matrix4x4f a(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  matrix4x4f sum = a + a, diff = a - a, twice = a * 2.0f;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(sum.m[i], 2.0f * a.m[i]);
    EXPECT_EQ(diff.m[i], 0.0f);
    EXPECT_EQ(twice.m[i], 2.0f * a.m[i]);
  }
  EXPECT_EQ(a.m[4], 1.0f);
}
