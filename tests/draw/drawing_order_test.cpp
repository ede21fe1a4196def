// Draws of one texture brought together only past draws whose boxes are apart from theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/drawing_order.h"

namespace {

// A draw of that texture in the box of half sizes w x h around (x, y).
PictureDraw At(unsigned int texture, float x, float y, float w, float h) { return {texture, x - w, y - h, x + w, y + h}; }

}  // namespace

TEST(GroupedDrawingOrderTest, SameTexturesTogetherOnlyPastDrawsApartFromThem) {
  // Comparisons with a NaN are false, so a box built from it can't be shown to lie apart from
  // another; its draw has to hold the order.
  const float nan = std::nanf("");
  const struct {
    const char* what;
    std::vector<PictureDraw> draws;
    // Indices into draws, in painting order. In the first case draw 2 (x from 130 to 170) is clear
    // of draw 1 (45 to 55) and moves ahead of it.
    std::vector<int> want;
  } cases[] = {
      {"burrows side by side, a seat in each", {At(1, 50, 50, 20, 20), At(2, 50, 50, 5, 5), At(1, 150, 50, 20, 20), At(2, 150, 50, 5, 5)},
       {0, 2, 1, 3}},
      {"an overlapping draw between keeps its place", {At(1, 50, 50, 10, 10), At(2, 55, 50, 10, 10), At(1, 60, 50, 10, 10)},
       {0, 1, 2}},
      {"touching edges share", {At(1, 50, 50, 10, 10), At(2, 70, 50, 10, 10), At(1, 90, 50, 10, 10)}, {0, 1, 2}},
      {"closer than a unit shares", {At(1, 50, 50, 10, 10), At(2, 70.9f, 50, 10, 10), At(1, 91.8f, 50, 10, 10)}, {0, 1, 2}},
      {"a unit and a bit apart does not", {At(1, 50, 50, 10, 10), At(2, 71.1f, 50, 10, 10), At(1, 92.2f, 50, 10, 10)}, {0, 2, 1}},
      {"past one draw apart but not the next", {At(1, 50, 50, 10, 10), At(2, 200, 50, 5, 5), At(3, 95, 50, 10, 10), At(1, 90, 50, 10, 10)},
       {0, 1, 2, 3}},
      {"a box that is not a number", {At(1, 50, 50, 10, 10), At(2, nan, 50, 5, 5), At(1, 150, 50, 10, 10)}, {0, 1, 2}},
      {"three runs of one texture", {At(7, 10, 10, 5, 5), At(8, 30, 10, 5, 5), At(7, 50, 10, 5, 5), At(8, 70, 10, 5, 5), At(7, 90, 10, 5, 5)},
       {0, 2, 4, 1, 3}},
      {"nothing to draw", {}, {}},
  };
  // Boxes must be more than about a unit apart: edges at 60 and 60.9 block a move, 60 and 61.1
  // allow it. One blocker is enough: 80 to 100 stays behind 85 to 105.
  for (const auto& c : cases) {
    EXPECT_EQ(GroupedDrawingOrder(c.draws), c.want) << c.what;
  }
}
