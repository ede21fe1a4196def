// Segment against plane and segment against triangle.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/intersection.h"

TEST(SegmentPlane, Cases) {
  // These three points only fix the plane z = 0, so a crossing at (100, -50) counts as well. An
  // end lying exactly on the plane counts as meeting it.
  const vector3f t0(0, 0, 0), t1(1, 0, 0), t2(0, 1, 0);
  struct Case {
    const char* what;
    vector3f s0, s1;
    bool meets;
  } cases[] = {
      {"crosses", {0.2f, 0.2f, 1}, {5, 5, -1}, true},
      {"starts on the plane and points away", {3, 3, 0}, {3, 3, 2}, true},
      {"ends on the plane", {3, 3, -2}, {-7, 1, 0}, true},
      {"entirely above", {0, 0, 0.5f}, {1, 1, 2}, false},
      {"entirely below", {0, 0, -0.5f}, {1, 1, -2}, false},
      {"crosses far outside the triangle", {100, -50, -1}, {100, -50, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentPlaneIntersect(c.s0, c.s1, t0, t1, t2), c.meets) << c.what;
  }
}

TEST(SegmentTriangle, Cases) {
  struct Case {
    const char* what;
    vector3f t0, t1, t2, s0, s1;
    bool inside;
    vector3f hit;
  } cases[] = {
      {"through the middle", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25f, 0.25f, 1}, {0.25f, 0.25f, -1}, true, {0.25f, 0.25f, 0}},
      {"beside it: the point is still written", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0.25f, 1}, {2, 0.25f, -1}, false, {2, 0.25f, 0}},
      {"just past the long side", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.6f, 0.6f, 1}, {0.6f, 0.6f, -1}, false, {0.6f, 0.6f, 0}},
      {"slanted segment", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0.4f, 0.2f, -2}, true, {0.2f, 0.1f, 0}},
      {"raised triangle in another order", {0, 0, 5}, {0, 4, 5}, {3, 0, 5}, {1, 1, 0}, {1, 1, 10}, true, {1, 1, 5}},
      {"upright triangle", {0, 0, 0}, {0, 2, 0}, {0, 0, 2}, {-1, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, true, {0, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a hit that was never written fails the checks below,
    // which also run for the misses.
    vector3f hit(-9, -9, -9);
    EXPECT_EQ(GetIntersectionBetweenSegmentTriangle(c.t0, c.t1, c.t2, c.s0, c.s1, hit), c.inside) << c.what;
    EXPECT_NEAR(hit.x, c.hit.x, 1e-5) << c.what;
    EXPECT_NEAR(hit.y, c.hit.y, 1e-5) << c.what;
    EXPECT_NEAR(hit.z, c.hit.z, 1e-5) << c.what;
  }
}

// The segment stops at z = 0.5, short of the plane. Unlike a crossing beside the triangle, this
// must not write the hit, so a false result alone doesn't tell whether the point changed.
TEST(SegmentTriangle, MissingThePlaneLeavesHitAlone) {
  vector3f hit(-9, -9, -9);
  EXPECT_FALSE(GetIntersectionBetweenSegmentTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2f, 0.2f, 1},
                                                     {0.2f, 0.2f, 0.5f}, hit));
  EXPECT_EQ(hit, vector3f(-9, -9, -9));
}

// A segment in the triangle's own plane meets the plane everywhere: the line's point is 0 / 0.
TEST(SegmentTriangle, SegmentInThePlaneGivesNotANumberAndNoHit) {
  vector3f hit(-9, -9, -9);
  // Both ends are on the plane, so this counts as meeting it, and the triangle test can't rely on
  // that answer alone to rule the segment out.
  EXPECT_TRUE(SegmentPlaneIntersect({0.2f, 0.2f, 0}, {0.3f, 0.3f, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(GetIntersectionBetweenSegmentTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2f, 0.2f, 0},
                                                     {0.3f, 0.3f, 0}, hit));
  // A NaN differs even from itself, so isnan is needed here; callers should use the point only
  // after a true result.
  EXPECT_TRUE(std::isnan(hit.x));
  EXPECT_TRUE(std::isnan(hit.y));
  EXPECT_TRUE(std::isnan(hit.z));
}
