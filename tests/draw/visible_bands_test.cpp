// The bands a square-on quad is cut into: every pixel that can take a visible texel in one box, no pixel in two.
#include "draw/visible_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A picture's alpha as a test gives it: visible[y][x], bottom row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::vector<bool>> visible;
};

Picture Shape(int width, int height, bool (*inside)(int x, int y, int width, int height)) {
  Picture p;
  p.width = width;
  p.height = height;
  p.visible.assign(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width), false));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.visible[static_cast<size_t>(y)][static_cast<size_t>(x)] = inside(x, y, width, height);
  }
  return p;
}

bool Ellipse(int x, int y, int w, int h) {
  const double dx = (x + 0.5 - w / 2.0) / (w / 2.0 - 1.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0 - 1.0);
  return dx * dx + dy * dy < 1.0;
}
bool Slant(int x, int y, int w, int h) { return x > y * w / h - 3 && x < y * w / h + 4; }
bool TwoBlobs(int x, int y, int w, int h) {  // clear rows between a wide blob below and a narrow one above
  return (y < h / 3 && x > 2 && x < w - 2) || (y > 2 * h / 3 && x > w / 2 - 2 && x < w / 2 + 2);
}
bool OneTexel(int x, int y, int w, int h) { return x == w - 1 && y == h / 2; }

// The box and rows as the upload finds them, from the same picture.
void BoxAndRows(const Picture& p, TexelBox* box, std::vector<TexelSpan>* rows) {
  *box = TexelBox();
  box->width = p.width;
  box->height = p.height;
  int x0 = p.width, x1 = 0, y0 = p.height, y1 = 0;
  std::vector<TexelSpan> all(static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    int l = p.width, r = 0;
    for (int x = 0; x < p.width; ++x) {
      if (!p.visible[static_cast<size_t>(y)][static_cast<size_t>(x)]) continue;
      l = std::min(l, x);
      r = std::max(r, x + 1);
    }
    if (l < r) {
      all[static_cast<size_t>(y)] = {static_cast<std::uint16_t>(l), static_cast<std::uint16_t>(r)};
      x0 = std::min(x0, l);
      x1 = std::max(x1, r);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x0 >= x1) return;
  box->x0 = x0;
  box->x1 = x1;
  box->y0 = y0;
  box->y1 = y1;
  rows->assign(all.begin() + y0, all.begin() + y1);
}

bool InBox(const ScissorBox& b, int x, int y) { return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height; }

// Whether a pixel's centre, moved by up to `slack` texels along either axis, can take a visible
// texel (nearest, clamped to the edge) inside the quad.
bool CanShowVisible(const Picture& p, const WindowPicture& q, int px, int py, double slack) {
  const double cx = px + 0.5, cy = py + 0.5;
  const double s = (cx - q.x_s0) / (q.x_s1 - q.x_s0), t = (cy - q.y_t0) / (q.y_t1 - q.y_t0);
  if (s < 0.0 || s >= 1.0 || t < 0.0 || t >= 1.0) return false;  // outside the quad: never drawn
  for (double ds : {-slack, 0.0, slack}) {
    for (double dt : {-slack, 0.0, slack}) {
      const int x = std::clamp(static_cast<int>(std::floor(s * p.width + ds)), 0, p.width - 1);
      const int y = std::clamp(static_cast<int>(std::floor(t * p.height + dt)), 0, p.height - 1);
      if (p.visible[static_cast<size_t>(y)][static_cast<size_t>(x)]) return true;
    }
  }
  return false;
}

}  // namespace

// Over shapes and placings (mirrored, flipped, shrunk below a pixel a texel, grown, off the grid),
// every pixel whose centre can take a visible texel, even half a texel off, lies in exactly one
// box, no two boxes share a pixel, every box lies on the 4 x 4 blocks, and a shape with clear
// corners is cut finer than its one box.
TEST(PlanVisibleBandsTest, EveryVisiblePixelInExactlyOneBox) {
  const struct {
    const char* what;
    Picture picture;
  } shapes[] = {{"ellipse", Shape(86, 42, Ellipse)},
                {"slant", Shape(30, 60, Slant)},
                {"two blobs and clear rows", Shape(48, 30, TwoBlobs)},
                {"one texel at the edge", Shape(9, 7, OneTexel)}};
  const WindowPicture placings[] = {
      {100.0f, 675.0f, 300.0f, 328.0f},     {675.3f, 100.7f, 300.25f, 328.5f}, {10.1f, 40.9f, 80.6f, 20.2f},
      {-30.5f, 250.5f, -12.25f, 190.75f},   {200.0f, 212.0f, 100.0f, 106.0f},  {0.0f, 1280.0f, 0.0f, 720.0f},
      {500.01f, 499.0f, 200.0f, 200.9f},   {1.0f, 1500.0f, -300.0f, 1400.0f}};
  for (const auto& shape : shapes) {
    TexelBox box;
    std::vector<TexelSpan> rows;
    BoxAndRows(shape.picture, &box, &rows);
    long visible = 0;  // over all the placings: the checks below looked at something
    for (const WindowPicture& q : placings) {
      SCOPED_TRACE(testing::Message() << shape.what << " over x " << q.x_s0 << " to " << q.x_s1 << ", y " << q.y_t0
                                      << " to " << q.y_t1);
      ScissorBox boxes[kMaxVisibleBands];
      const int n = PlanVisibleBands(q, box, rows, boxes);
      ASSERT_GE(n, 1);
      ASSERT_LE(n, kMaxVisibleBands);
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(boxes[i].x % 4, 0);
        EXPECT_EQ(boxes[i].y % 4, 0);
        EXPECT_EQ(boxes[i].width % 4, 0);
        EXPECT_EQ(boxes[i].height % 4, 0);
        EXPECT_GT(boxes[i].width, 0);
        EXPECT_GT(boxes[i].height, 0);
        for (int j = 0; j < i; ++j) {
          const bool apart = boxes[i].y >= boxes[j].y + boxes[j].height || boxes[j].y >= boxes[i].y + boxes[i].height ||
                             boxes[i].x >= boxes[j].x + boxes[j].width || boxes[j].x >= boxes[i].x + boxes[i].width;
          EXPECT_TRUE(apart) << "boxes " << j << " and " << i << " share pixels";
        }
      }
      const int x_low = static_cast<int>(std::floor(std::min(q.x_s0, q.x_s1))) - 2;
      const int x_high = static_cast<int>(std::ceil(std::max(q.x_s0, q.x_s1))) + 2;
      const int y_low = static_cast<int>(std::floor(std::min(q.y_t0, q.y_t1))) - 2;
      const int y_high = static_cast<int>(std::ceil(std::max(q.y_t0, q.y_t1))) + 2;
      long missed = 0;
      double covered = 0.0;
      for (int i = 0; i < n; ++i) covered += static_cast<double>(boxes[i].width) * boxes[i].height;
      for (int py = y_low; py < y_high; ++py) {
        for (int px = x_low; px < x_high; ++px) {
          if (!CanShowVisible(shape.picture, q, px, py, 0.5)) continue;
          ++visible;
          int in = 0;
          for (int i = 0; i < n; ++i) in += InBox(boxes[i], px, py) ? 1 : 0;
          missed += in == 1 ? 0 : 1;
        }
      }
      EXPECT_EQ(missed, 0) << "pixels that can show a visible texel and are in no box (or two)";
      // The one box around the visible texels, with the same margins, on the same blocks.
      const auto on_blocks = [](double a, double b) {
        const double low = std::floor((std::floor(std::min(a, b)) - 1.0) / 4.0) * 4.0;
        const double high = std::ceil((std::ceil(std::max(a, b)) + 1.0) / 4.0) * 4.0;
        return high - low;
      };
      const double dx = q.x_s1 - q.x_s0, dy = q.y_t1 - q.y_t0;
      const double one_box =
          on_blocks(q.x_s0 + dx * (box.x0 - 1) / box.width, q.x_s0 + dx * (box.x1 + 1) / box.width) *
          on_blocks(q.y_t0 + dy * (box.y0 - 1) / box.height, q.y_t0 + dy * (box.y1 + 1) / box.height);
      if (shape.picture.width == 86 && one_box > 8.0 * kBandCost) {
        EXPECT_LT(covered, 0.95 * one_box) << "the ellipse's clear corners were kept";
      }
    }
    EXPECT_GT(visible, 0);
  }
}

// Nothing to show gives no box; a small quad, where a second draw costs more than it saves, one;
// rows that do not match the box, a quad not finite or far off the window, or one thinner than a
// thousandth of a pixel, no plan.
TEST(PlanVisibleBandsTest, EdgeCases) {
  const Picture ellipse = Shape(86, 42, Ellipse);
  TexelBox box;
  std::vector<TexelSpan> rows;
  BoxAndRows(ellipse, &box, &rows);
  ScissorBox boxes[kMaxVisibleBands];
  const WindowPicture placed{100.0f, 675.0f, 300.0f, 328.0f};

  TexelBox clear;
  clear.width = 86;
  clear.height = 42;
  EXPECT_EQ(PlanVisibleBands(placed, clear, {}, boxes), 0);
  EXPECT_EQ(PlanVisibleBands({100.0f, 110.0f, 300.0f, 306.0f}, box, rows, boxes), 1);

  std::vector<TexelSpan> short_rows(rows.begin(), rows.end() - 1);
  EXPECT_EQ(PlanVisibleBands(placed, box, short_rows, boxes), -1);
  TexelBox outside = box;
  outside.x1 = box.width + 1;
  EXPECT_EQ(PlanVisibleBands(placed, outside, rows, boxes), -1);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(PlanVisibleBands({nan, 675.0f, 300.0f, 328.0f}, box, rows, boxes), -1);
  EXPECT_EQ(PlanVisibleBands({100.0f, inf, 300.0f, 328.0f}, box, rows, boxes), -1);
  EXPECT_EQ(PlanVisibleBands({100.0f, 675.0f, -2.0e6f, 328.0f}, box, rows, boxes), -1);
  EXPECT_EQ(PlanVisibleBands({100.0f, 675.0f, 300.0f, 300.0001f}, box, rows, boxes), -1);
  EXPECT_EQ(PlanVisibleBands({100.0f, 100.0f, 300.0f, 328.0f}, box, rows, boxes), -1);
}
