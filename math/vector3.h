// vector3f: three floats carrying every position, direction and colour triple of the game.
#pragma once

struct vector3f {
  float x, y, z;

  vector3f();
  vector3f(float x, float y, float z);

  void set(float x, float y, float z);
  float length() const;            // the sum of squares in float, its root in double
  float quadratic_length() const;  // x*x + y*y + z*z, no root
  void normalize();                // in place; a zero vector becomes not-a-number, no trap

  vector3f operator+(const vector3f& v) const;
  vector3f operator-(const vector3f& v) const;
  vector3f operator*(const vector3f& v) const;  // component-wise, not the dot product
  vector3f operator*(float f) const;
  vector3f operator/(const vector3f& v) const;  // component-wise
  vector3f operator/(float f) const;            // three divisions, no reciprocal
  vector3f operator+() const;
  vector3f operator-() const;                   // sign flipped, so 0 becomes -0
  vector3f& operator+=(const vector3f& v);
  vector3f& operator-=(const vector3f& v);
  bool operator==(const vector3f& v) const;     // exact; a not-a-number never compares equal
  bool operator!=(const vector3f& v) const;
};

vector3f operator*(float f, const vector3f& v);
