// The pointer mappings into layout units: window sizes and pointer positions, and where the two
// truncation rules part.
#include "math/layout_units.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct MappingCase {
  const char* name;
  float window_w, window_h;  // pixels
  float x, y;                // window pixels, y downwards
  int or_zero_x, or_zero_y;
  int saturating_x, saturating_y;
};

TEST(LayoutUnits, EachRuleMapsThePointerAndTruncatesTowardZero) {
  const MappingCase cases[] = {
      {"top left corner", 640, 480, 0, 0, 0, 512, 0, 512},
      {"bottom right corner", 640, 480, 640, 480, 512, 0, 512, 0},
      {"last pixel", 640, 480, 639, 479, 511, 1, 511, 1},          // 511.2, 1.07
      {"left of and above the window", 640, 480, -1, -1, 0, 513, 0, 513},  // -0.8 truncates to 0
      {"further left and below", 640, 480, -5, 481, -4, -1, -4, -1},      // -1.07 to -1, not -2
      {"stretched: a unit is 2 x 1 pixels", 1024, 512, 2, 1, 1, 511, 1, 511},
      {"odd size", 333, 211, 100, 100, 153, 269, 153, 269},        // 153.75, 269.35
      {"wide window, the last pixel", 1280, 720, 1279, 719, 511, 0, 511, 0},  // 511.6, 0.71
      {"the middle of an even window", 640, 484, 320, 242, 256, 256, 256, 256},
      // Where the rules part: a value no int holds.
      {"window without a size", 0, 0, 10, 10, 0, 0, INT_MAX, INT_MIN},  // +inf, -inf
      {"window without a size, pointer at 0", 0, 0, 0, 0, 0, 0, 0, 0},  // not a number
      {"huge pointer over a tiny window", 1, 1, 1e9f, 1e9f, 0, 0, INT_MAX, INT_MIN},
      {"huge negative pointer", 1, 1, -1e9f, -1e9f, 0, 0, INT_MIN, INT_MAX},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayoutXOrZero(c.window_w, c.x), c.or_zero_x);
    EXPECT_EQ(LayoutYOrZero(c.window_h, c.y), c.or_zero_y);
    EXPECT_EQ(LayoutXSaturating(c.window_w, c.x), c.saturating_x);
    EXPECT_EQ(LayoutYSaturating(c.window_h, c.y), c.saturating_y);
  }
}

}  // namespace
