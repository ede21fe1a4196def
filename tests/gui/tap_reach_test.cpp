// The nearest target of a tap: a tap inside takes its target, one beside an edge takes the target
// within reach on the screen's own scale, the nearer of two, none beyond the reach; and the point
// the pointer is moved to lies inside the target.
#include "gui/tap_reach.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A phone's picture: 693 x 390 CSS px for 512 x 512 units, 1.354 px across and 0.762 px up a unit.
constexpr float kAcross = 693.0f / 512.0f, kUp = 390.0f / 512.0f;

TEST(TapReach, PicksTheNearestTargetWithinReachOnTheScreensScale) {
  // Two buttons side by side, 30 units apart, and a carrot far to the right.
  const std::vector<TapTarget> targets = {{100, 100, 140, 120}, {170, 100, 210, 120}, {400, 192, 414, 240}};
  struct Case {
    const char* what;
    float x, y;
    int expected;
  };
  const Case cases[] = {
      {"inside the first", 120, 110, 0},
      {"inside the second", 171, 119, 1},
      {"on an edge", 140, 110, 0},
      {"20 px left of the first", 100 - 20 / kAcross, 110, 0},
      {"20 px above the first", 120, 120 + 20 / kUp, 0},
      {"20 px below the second", 190, 100 - 20 / kUp, 1},
      {"20 px right of the carrot", 414 + 20 / kAcross, 216, 2},
      {"23 px left of the first", 100 - 23 / kAcross, 110, -1},
      {"23 px above the carrot", 407, 240 + 23 / kUp, -1},
      {"20 px off a corner on the diagonal", 100 - 14 / kAcross, 100 - 14 / kUp, 0},
      {"between the two, nearer the first", 150, 110, 0},
      {"between the two, nearer the second", 162, 110, 1},
      {"nowhere near", 300, 400, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TargetForTap(targets, c.x, c.y, kAcross, kUp, kTapReachCssPixels), c.expected) << c.what;
  }
  EXPECT_EQ(TargetForTap({}, 10, 10, kAcross, kUp, kTapReachCssPixels), -1);
  // The same tap 20 units above a button is 15 px away on this screen but 27 on one whose units
  // are as high as wide.
  EXPECT_EQ(TargetForTap(targets, 120, 140, kAcross, kUp, kTapReachCssPixels), 0);
  EXPECT_EQ(TargetForTap(targets, 120, 140, kAcross, kAcross, kTapReachCssPixels), -1);
}

TEST(TapReach, TheNearestPointInsideKeepsClearOfTheEdges) {
  struct Case {
    TapTarget t;
    float x, y;
    float ex, ey;
  };
  const Case cases[] = {
      {{100, 100, 140, 120}, 90, 110, 102, 110},   // left of it: just inside its left edge
      {{100, 100, 140, 120}, 120, 130, 120, 118},  // above it
      {{100, 100, 140, 120}, 150, 90, 138, 102},   // off a corner
      {{400, 192, 403, 240}, 390, 200, 401.5f, 200},  // narrower than two margins: its middle
      {{0, 192, 512, 230}, 300, 235, 300, 228},    // a band: the tap's x stays
  };
  for (const Case& c : cases) {
    float x = c.x, y = c.y;
    NearestPointInside(c.t, 2.0f, x, y);
    EXPECT_FLOAT_EQ(x, c.ex);
    EXPECT_FLOAT_EQ(y, c.ey);
  }
}

}  // namespace
