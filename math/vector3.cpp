// vector3f: construction, length and the component-wise operators.
#include "math/vector3.h"

#include <cmath>

// Holds three floats and does arithmetic on them one component at a time. The compound operators,
// set and normalize change the vector in place, while the other operators return a new one. No
// divisor is checked, so a zero follows the float rules.
vector3f::vector3f() : x(0.0f), y(0.0f), z(0.0f) {}
vector3f::vector3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

void vector3f::set(float x_, float y_, float z_) {
  x = x_;
  y = y_;
  z = z_;
}

float vector3f::length() const {
  // A component of 1e20 already makes this sum infinite, and the double root can't bring it back.
  float sum = x * x + y * y + z * z;
  return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

float vector3f::quadratic_length() const { return x * x + y * y + z * z; }

void vector3f::normalize() {
  // Taken once, before x changes: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
  float l = length();
  x = x / l;
  y = y / l;
  z = z / l;
}

vector3f vector3f::operator+(const vector3f& v) const { return vector3f(x + v.x, y + v.y, z + v.z); }
vector3f vector3f::operator-(const vector3f& v) const { return vector3f(x - v.x, y - v.y, z - v.z); }
vector3f vector3f::operator*(const vector3f& v) const { return vector3f(x * v.x, y * v.y, z * v.z); }
vector3f vector3f::operator*(float f) const { return vector3f(x * f, y * f, z * f); }
vector3f vector3f::operator/(const vector3f& v) const { return vector3f(x / v.x, y / v.y, z / v.z); }
vector3f vector3f::operator/(float f) const { return vector3f(x / f, y / f, z / f); }
vector3f vector3f::operator+() const { return *this; }
vector3f vector3f::operator-() const { return vector3f(-x, -y, -z); }

vector3f& vector3f::operator+=(const vector3f& v) {
  x += v.x;
  y += v.y;
  z += v.z;
  return *this;
}

vector3f& vector3f::operator-=(const vector3f& v) {
  x -= v.x;
  y -= v.y;
  z -= v.z;
  return *this;
}

bool vector3f::operator==(const vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
// Defined through ==, so a vector holding a not-a-number differs even from itself.
bool vector3f::operator!=(const vector3f& v) const { return !(*this == v); }

vector3f operator*(float f, const vector3f& v) { return vector3f(v.x * f, v.y * f, v.z * f); }
