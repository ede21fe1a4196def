// Bands of window rows over a picture's visible texels, each cut to the columns its rows can show, merged where a draw costs more than it saves.
#include "draw/visible_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// llvmpipe shades a triangle in blocks of 4 x 4 pixels, a block at a time whatever part of it is
// covered: a box edge inside a block saves nothing, and two boxes meeting inside one block would
// shade it twice. So boxes are laid on these blocks.
constexpr int kBlock = 4;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One band of rows: the columns [left, right) its pixels can show, or none.
struct Band {
  bool shows = false;
  int left = 0, right = 0;
};

}  // namespace

int PlanVisibleBands(const WindowPicture& quad, const TexelBox& box, const std::vector<TexelSpan>& rows,
                     ScissorBox boxes[kMaxVisibleBands]) {
  // Far off the window a plan is not worth its rounding, and ints could not hold it.
  const float limit = 1.0e6f;
  for (float v : {quad.x_s0, quad.x_s1, quad.y_t0, quad.y_t1}) {
    if (!(v > -limit && v < limit)) return -1;
  }
  if (box.width <= 0 || box.height <= 0 || box.x0 < 0 || box.y0 < 0 || box.x1 > box.width || box.y1 > box.height) {
    return -1;
  }
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return 0;  // nothing in the picture shows
  if (rows.size() != static_cast<std::size_t>(box.y1 - box.y0)) return -1;
  const float dx = quad.x_s1 - quad.x_s0, dy = quad.y_t1 - quad.y_t0;
  // A quad thinner than this draws next to nothing; the whole of it is as cheap as a plan.
  if (!(std::fabs(dx) >= 1.0e-3f && std::fabs(dy) >= 1.0e-3f)) return -1;
  const float width = static_cast<float>(box.width), height = static_cast<float>(box.height);

  // The window rows that can take a visible texel row (one texel row and one pixel more each side),
  // on whole blocks; planned in bands of `unit` rows, as many blocks as keep the bands at most
  // kMaxVisibleBands.
  const float y_a = quad.y_t0 + static_cast<float>(std::max(box.y0 - 1, 0)) / height * dy;
  const float y_b = quad.y_t0 + static_cast<float>(std::min(box.y1 + 1, box.height)) / height * dy;
  const int low = static_cast<int>(std::floor(std::min(y_a, y_b))) - 1;
  const int high = static_cast<int>(std::ceil(std::max(y_a, y_b))) + 1;
  const int base = FloorDiv(low, kBlock) * kBlock;
  const int blocks = FloorDiv(high - base + kBlock - 1, kBlock);
  const int unit = kBlock * ((blocks + kMaxVisibleBands - 1) / kMaxVisibleBands);
  const int count = (high - base + unit - 1) / unit;

  Band bands[kMaxVisibleBands];
  for (int k = 0; k < count; ++k) {
    // Every pixel centre of the band lies between its bottom and top edges, and so takes a texel
    // row between those the two edges map to; one row more each side for the rounding.
    const float edge_a = static_cast<float>(base + k * unit), edge_b = edge_a + static_cast<float>(unit);
    const float t_a = (edge_a - quad.y_t0) / dy * height, t_b = (edge_b - quad.y_t0) / dy * height;
    // Clamped before the conversion: a steep map can send an edge far beyond the picture.
    const float t_low = std::clamp(std::floor(std::min(t_a, t_b)) - 1.0f, -1.0f, height);
    const float t_high = std::clamp(std::floor(std::max(t_a, t_b)) + 1.0f, -1.0f, height);
    const int row_low = std::max(static_cast<int>(t_low), box.y0);
    const int row_high = std::min(static_cast<int>(t_high), box.y1 - 1);
    int column_low = std::numeric_limits<int>::max(), column_high = std::numeric_limits<int>::min();
    for (int r = row_low; r <= row_high; ++r) {
      const TexelSpan& span = rows[static_cast<std::size_t>(r - box.y0)];
      if (span.x0 >= span.x1) continue;
      column_low = std::min(column_low, static_cast<int>(span.x0));
      column_high = std::max(column_high, static_cast<int>(span.x1));
    }
    if (column_low >= column_high) continue;  // only clear texels: nothing of this band shows
    // The columns, one texel more each side, on the window; one pixel more each side, on blocks.
    const float s_a = static_cast<float>(std::max(column_low - 1, 0)) / width;
    const float s_b = static_cast<float>(std::min(column_high + 1, box.width)) / width;
    const float x_a = quad.x_s0 + s_a * dx, x_b = quad.x_s0 + s_b * dx;
    const int left = static_cast<int>(std::floor(std::min(x_a, x_b))) - 1;
    const int right = static_cast<int>(std::ceil(std::max(x_a, x_b))) + 1;
    bands[k].shows = true;
    bands[k].left = FloorDiv(left, kBlock) * kBlock;
    bands[k].right = -FloorDiv(-right, kBlock) * kBlock;
  }

  // The cheapest boxes: cost[j] is the least cost of the first j bands, each run of bands that
  // shows drawn through one box as wide as its widest band, at kBandCost a box. A box begins and
  // ends on a band that shows; the bands between boxes show nothing and are left out.
  double cost[kMaxVisibleBands + 1];
  int from[kMaxVisibleBands + 1];  // where the box that ends at band j - 1 begins; -1: band j - 1 left out
  cost[0] = 0.0;
  for (int j = 1; j <= count; ++j) {
    const Band& last = bands[j - 1];
    cost[j] = last.shows ? std::numeric_limits<double>::infinity() : cost[j - 1];
    from[j] = -1;
    if (!last.shows) continue;
    int left = last.left, right = last.right;
    for (int i = j - 1; i >= 0; --i) {
      if (!bands[i].shows) continue;
      left = std::min(left, bands[i].left);
      right = std::max(right, bands[i].right);
      const double c = cost[i] + static_cast<double>(unit) * (j - i) * (right - left) + kBandCost;
      if (c < cost[j]) {
        cost[j] = c;
        from[j] = i;
      }
    }
  }
  // Read back from the top band down, then put bottom first.
  int n = 0;
  for (int j = count; j > 0;) {
    if (from[j] < 0) {
      --j;
      continue;
    }
    const int i = from[j];
    ScissorBox b;
    b.x = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (int k = i; k < j; ++k) {
      if (!bands[k].shows) continue;
      b.x = std::min(b.x, bands[k].left);
      right = std::max(right, bands[k].right);
    }
    b.y = base + i * unit;
    b.width = right - b.x;
    b.height = (j - i) * unit;
    boxes[n++] = b;
    j = i;
  }
  std::reverse(boxes, boxes + n);
  return n;
}
