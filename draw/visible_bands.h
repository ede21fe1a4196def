// The window boxes, one per band of rows, through which a square-on quad draws only the pixels over its picture's visible texels.
#pragma once

#include <vector>

#include "assets/textures.h"

// A quad square on the window as it lies there, in window pixels: the x where its picture's left
// edge (s = 0) and right edge (s = 1) land, and the y of its bottom (t = 0) and top (t = 1) edges.
// Mirrored, x_s0 lies right of x_s1; flipped, y_t0 lies above y_t1.
struct WindowPicture {
  float x_s0 = 0.0f, x_s1 = 0.0f, y_t0 = 0.0f, y_t1 = 0.0f;
};

// A scissor box: x, y of its bottom-left pixel on the window, then its size in pixels.
struct ScissorBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// At most this many bands of rows are looked at (a taller quad is planned in coarser bands), and
// so at most this many boxes come out.
constexpr int kMaxVisibleBands = 64;

// What one more box costs, in pixels: every box is one more draw of the quad, and the renderer
// sets up its triangles, and the driver does its work for a draw, again. A band is split off only
// where it leaves out more clear pixels than that.
constexpr int kBandCost = 1024;

// Fills boxes with disjoint window boxes that together hold every pixel whose centre can take a
// visible texel of the picture (box and rows as UploadTexture found them: VisibleTexelBox,
// VisibleTexelRows), and leave out most pixels that can take only clear ones. Drawn through each
// box in turn, the quad leaves every pixel as the whole quad does where a fragment of alpha 0 adds
// nothing: no pixel is drawn twice, and each fragment drawn is the whole quad's own. Each box is
// one texel and one pixel wider than the visible texels it holds, on every side, for the rounding
// of the texel lookup; its edges lie on the renderer's blocks of 4 x 4 pixels, and its rows are
// whole bands of 4 rows (of more for a quad taller than kMaxVisibleBands such bands).
// Returns how many boxes it filled (0: nothing of the picture shows), or -1 where it makes no plan
// (the quad is not finite, far off the window, or rows do not match the box): draw the whole
// quad, or cut it by the one box.
int PlanVisibleBands(const WindowPicture& quad, const TexelBox& box, const std::vector<TexelSpan>& rows,
                     ScissorBox boxes[kMaxVisibleBands]);
