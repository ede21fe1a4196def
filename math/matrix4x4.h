// matrix4x4f: a 4 by 4 float matrix, column-major (row r, column c at m[c*4 + r]). Never used by the game.
#pragma once

#include "math/vector3.h"

struct matrix4x4f {
  float m[16];

  matrix4x4f();  // the identity
  // The sixteen floats are the matrix written row by row; they are stored column-major.
  matrix4x4f(float a0, float a1, float a2, float a3,
             float a4, float a5, float a6, float a7,
             float a8, float a9, float a10, float a11,
             float a12, float a13, float a14, float a15);

  void identity();
  void translate(const vector3f& v);
  void translate_x(const float& t);
  void translate_y(const float& t);
  void translate_z(const float& t);
  // Rotations take degrees. The axis rotations start from the identity.
  void rotate_x(const float& a);
  void rotate_y(const float& a);
  void rotate_z(const float& a);
  // About an arbitrary axis, which is normalised in place. Only the rotation block and m[15] are
  // written, so a translation already in the matrix survives.
  void rotate(const float& a, vector3f& axis);
  void scale(const vector3f& v);

  void transformPoint(vector3f* p) const;   // in place, as a point; the fourth row is ignored
  void transformVector(vector3f* p) const;  // in place, without the translation

  matrix4x4f operator+(const matrix4x4f& o) const;
  matrix4x4f operator-(const matrix4x4f& o) const;
  matrix4x4f operator*(const matrix4x4f& o) const;  // applying the result = applying o, then this
  matrix4x4f operator*(float f) const;
};
