// Sign test, slope between directions, distance between points; only the unused intersection tests call any.
#include "math/geometry.h"

#include <cmath>

bool OppositeSign(float a, float b) { return (a < 0.0f && b >= 0.0f) || (b < 0.0f && a >= 0.0f); }

float SlopeV3F(vector3f a, vector3f b) {
  const double kPi = 3.14159265358979323846;
  float tb = std::atan2(b.y, b.x);
  float ta = std::atan2(a.y, a.x);
  float angle = static_cast<float>(static_cast<double>((tb - ta) * 180.0f) / kPi);
  while (angle > 360.0f) {
    angle -= 360.0f;
  }
  while (angle < 0.0f) {
    angle += 360.0f;
  }
  return angle;
}

float GetDistanceBetween(float x1, float y1, float z1, float x2, float y2, float z2) {
  float dx = x1 - x2;
  float dy = y1 - y2;
  float dz = z1 - z2;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
