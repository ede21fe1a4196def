// matrix4x4f: identity, translations, rotations, scaling, transforms, operators. Never used by the game.
#include "math/matrix4x4.h"

#include <cmath>

namespace {
// Degrees to radians with pi/180 rounded to float; sine and cosine in single precision.
void SinCos(float degrees, float& s, float& c) {
  const float kDegToRad = 0.017453292f;
  float r = degrees * kDegToRad;
  s = std::sin(r);
  c = std::cos(r);
}
}  // namespace

matrix4x4f::matrix4x4f() { identity(); }

// Argument k belongs to row k / 4 and column k % 4, so the loop transposes into column-major
// storage: a3 (row 0, column 3) lands in m[12], the slot translate() fills with x.
matrix4x4f::matrix4x4f(float a0, float a1, float a2, float a3,
                       float a4, float a5, float a6, float a7,
                       float a8, float a9, float a10, float a11,
                       float a12, float a13, float a14, float a15) {
  const float a[16] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15};
  for (int k = 0; k < 16; ++k) {
    m[(k % 4) * 4 + (k / 4)] = a[k];
  }
}

void matrix4x4f::identity() {
  for (int i = 0; i < 16; ++i) {
    m[i] = 0.0f;
  }
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void matrix4x4f::translate(const vector3f& v) {
  // Starting from the identity discards whatever the matrix held; to add a move to an existing
  // transform, multiply by a translation matrix instead.
  identity();
  m[12] = v.x;
  m[13] = v.y;
  m[14] = v.z;
}

void matrix4x4f::translate_x(const float& t) {
  identity();
  m[12] = t;
}

void matrix4x4f::translate_y(const float& t) {
  identity();
  m[13] = t;
}

void matrix4x4f::translate_z(const float& t) {
  identity();
  m[14] = t;
}

void matrix4x4f::rotate_x(const float& a) {
  float s, c;
  SinCos(a, s, c);
  identity();
  // The y axis's image is column m[4..6] = (0, c, s), so +90 degrees turns +y to +z.
  m[5] = c;
  m[6] = s;
  m[9] = -s;
  m[10] = c;
}

void matrix4x4f::rotate_y(const float& a) {
  float s, c;
  SinCos(a, s, c);
  identity();
  m[0] = c;
  // The minus sign sits below the diagonal here, unlike in the x and z rotations, so that +90
  // degrees turns +z to +x.
  m[2] = -s;
  m[8] = s;
  m[10] = c;
}

void matrix4x4f::rotate_z(const float& a) {
  float s, c;
  SinCos(a, s, c);
  identity();
  m[0] = c;
  m[1] = s;
  m[4] = -s;
  m[5] = c;
}

void matrix4x4f::rotate(const float& a, vector3f& axis) {
  float s, c;
  SinCos(a, s, c);
  axis.normalize();
  // The formula below holds only for a unit axis, so the components are read after normalising.
  const float x = axis.x, y = axis.y, z = axis.z;
  const float t = 1.0f - c;
  // As t = 1 - c, this equals c + t * x * x. For axis (0, 0, 1) and 90 degrees, m[0] = 0, m[1] = 1
  // and m[4] = -1 up to rounding, as in rotate_z().
  m[0] = 1.0f + t * (x * x - 1.0f);
  m[1] = z * s + t * x * y;
  m[2] = -y * s + t * x * z;
  m[4] = -z * s + t * x * y;
  m[5] = 1.0f + t * (y * y - 1.0f);
  m[6] = x * s + t * y * z;
  m[8] = y * s + t * x * z;
  m[9] = -x * s + t * y * z;
  m[10] = 1.0f + t * (z * z - 1.0f);
  m[15] = 1.0f;
}

void matrix4x4f::scale(const vector3f& v) {
  identity();
  m[0] = v.x;
  m[5] = v.y;
  m[10] = v.z;
}

void matrix4x4f::transformPoint(vector3f* p) const {
  // Copied first, because each output needs all three original coordinates.
  const float x = p->x, y = p->y, z = p->z;
  p->x = m[0] * x + m[4] * y + m[8] * z + m[12];
  p->y = m[1] * x + m[5] * y + m[9] * z + m[13];
  p->z = m[2] * x + m[6] * y + m[10] * z + m[14];
}

void matrix4x4f::transformVector(vector3f* p) const {
  const float x = p->x, y = p->y, z = p->z;
  p->x = m[0] * x + m[4] * y + m[8] * z;
  p->y = m[1] * x + m[5] * y + m[9] * z;
  p->z = m[2] * x + m[6] * y + m[10] * z;
}

matrix4x4f matrix4x4f::operator+(const matrix4x4f& o) const {
  matrix4x4f r;
  for (int i = 0; i < 16; ++i) {
    r.m[i] = m[i] + o.m[i];
  }
  return r;
}

matrix4x4f matrix4x4f::operator-(const matrix4x4f& o) const {
  matrix4x4f r;
  for (int i = 0; i < 16; ++i) {
    r.m[i] = m[i] - o.m[i];
  }
  return r;
}

matrix4x4f matrix4x4f::operator*(const matrix4x4f& o) const {
  matrix4x4f r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        // Row of this times column of o. With translate_x(5) * scale by 2, x = 1 becomes 2 * 1 + 5
        // = 7.
        sum += m[k * 4 + row] * o.m[c * 4 + k];
      }
      r.m[c * 4 + row] = sum;
    }
  }
  return r;
}

matrix4x4f matrix4x4f::operator*(float f) const {
  matrix4x4f r;
  for (int i = 0; i < 16; ++i) {
    // The translation is scaled too, so transformPoint() gives f times the former result.
    r.m[i] = m[i] * f;
  }
  return r;
}
