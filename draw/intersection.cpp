// Segment against plane and against triangle, with the cross and dot products they use. Never called by the game.
#include "draw/intersection.h"

#include <cmath>

#include "math/geometry.h"

namespace {

// Right-handed product: swapping a and b flips the result's sign.
vector3f crossProduct(const vector3f& a, const vector3f& b) {
  return vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float dotProduct(const vector3f& a, const vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Triangle area from its side lengths alone, h being half the perimeter: sides 3, 4, 5 give h = 6
// and sqrt(6 * 3 * 2 * 1) = 6.
float HeronArea(float a, float b, float c) {
  float h = (a + b + c) / 2.0f;
  return std::sqrt(h * (h - a) * (h - b) * (h - c));
}

}  // namespace

bool SegmentPlaneIntersect(const vector3f& s0, const vector3f& s1, const vector3f& t0,
                           const vector3f& t1, const vector3f& t2) {
  vector3f n = crossProduct(t0 - t2, t1 - t2);
  n.normalize();
  // With n of unit length these are the end points' signed distances from the plane, the sign
  // telling the side.
  float ds0 = dotProduct(s0 - t2, n);
  float ds1 = dotProduct(s1 - t2, n);
  if (ds0 == 0.0f || ds1 == 0.0f) {
    return true;
  }
  return OppositeSign(ds0, ds1);
}

bool GetIntersectionBetweenSegmentTriangle(vector3f t0, vector3f t1, vector3f t2, vector3f s0,
                                           vector3f s1, vector3f& hit) {
  // Scratch values of the last call (this makes the function non-re-entrant).
  static vector3f e1, e2, u;
  static float A, B, C, D, den;
  static float side01, side12, side02, dist0, dist1, dist2;
  static float whole, part01, part02, part12;

  // On this return hit keeps whatever the caller had in it.
  if (!SegmentPlaneIntersect(s0, s1, t0, t1, t2)) {
    return false;
  }
  e1 = t1 - t0;
  e2 = t2 - t0;
  // The plane as Ax + By + Cz + D = 0: (A, B, C) is e1 cross e2, not normalised, and D is chosen
  // so that t0 satisfies it.
  A = e1.y * e2.z - e1.z * e2.y;
  B = e1.z * e2.x - e1.x * e2.z;
  C = e1.x * e2.y - e1.y * e2.x;
  D = -A * t0.x - B * t0.y - C * t0.z;

  u = s1 - s0;
  den = A * u.x + B * u.y + C * u.z;
  // This is s0 - u * (A * s0.x + B * s0.y + C * s0.z + D) / den, put over one denominator with the
  // cancelling terms left out. For the plane z = 0 with C = 1, s0 = (0.25, 0.25, 1) and u = (0, 0,
  // -2), den is -2 and hit is (0.25, 0.25, 0).
  hit.x = ((B * u.y + C * u.z) * s0.x - B * u.x * s0.y - C * u.x * s0.z - D * u.x) / den;
  hit.y = ((A * u.x + C * u.z) * s0.y - A * u.y * s0.x - C * u.y * s0.z - D * u.y) / den;
  hit.z = ((A * u.x + B * u.y) * s0.z - A * u.z * s0.x - B * u.z * s0.y - D * u.z) / den;

  side01 = GetDistanceBetween(t0.x, t0.y, t0.z, t1.x, t1.y, t1.z);
  side12 = GetDistanceBetween(t1.x, t1.y, t1.z, t2.x, t2.y, t2.z);
  side02 = GetDistanceBetween(t0.x, t0.y, t0.z, t2.x, t2.y, t2.z);
  dist0 = GetDistanceBetween(t0.x, t0.y, t0.z, hit.x, hit.y, hit.z);
  dist1 = GetDistanceBetween(hit.x, hit.y, hit.z, t1.x, t1.y, t1.z);
  dist2 = GetDistanceBetween(hit.x, hit.y, hit.z, t2.x, t2.y, t2.z);

  whole = HeronArea(side01, side12, side02);
  part01 = HeronArea(dist0, dist1, side01);
  part02 = HeronArea(dist0, dist2, side02);
  part12 = HeronArea(dist1, dist2, side12);
  // Joined to the corners, a point inside splits the triangle into three parts that add up to the
  // whole; outside they add up to more. The extra hundredth absorbs rounding, and so also admits
  // points just past an edge. With corners (0,0,0), (1,0,0), (0,1,0) and hit (1,1,0) the parts
  // total 1.5 against 0.505, a miss.
  return whole + whole / 100.0f >= part01 + part02 + part12;
}
