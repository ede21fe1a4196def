// The waiting quads: corners put on the window as GL would put them, drawn as one under one state.
#include "draw/quad_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/gl_state.h"

namespace {

// At most this many quads a draw (60 corners as triangles): GL's vertex stage takes a draw's
// corners in runs of a few kilobytes, and a run that ended between the two triangles of a quad
// would have them set up as triangles where whole quads are set up as rectangles; 60 corners fit
// in the smallest run the renderer's vertex size allows.
constexpr int kMostQuads = 10;
constexpr int kMostCorners = kMostQuads * 6;

struct QuadBatch {
  GLDrawState state;
  bool cut = false;      // the scissor box is only the waiting quads' cut to their visible texels
  int corners_each = 0;  // 4 (GL quads) or 6 (two triangles); 0 while none waits
  int quads = 0;
  float xyz[kMostCorners * 3];
  float st[kMostCorners * 2];
};

// The quads waiting in the frame being drawn; emptied at every draw, lives for the whole run.
QuadBatch batch;
long draws = 0;

// True when a times b is a float exactly: no rounding, so no order of the sums after it and no
// fused multiply-add can make GL's result differ from the copy's.
bool ExactProduct(float a, float b) {
  const float p = a * b;
  return std::isfinite(p) && std::fma(a, b, -p) == 0.0f;
}

// True when the quad of state next, cut to its visible texels, may join the waiting quads, also
// cut, under the box around both boxes: the states are the same but for the boxes.
bool JoinsCut(const GLDrawState& waiting, const GLDrawState& next) {
  GLDrawState boxed = next;
  std::memcpy(boxed.scissor, waiting.scissor, sizeof boxed.scissor);
  return SameDrawState(waiting, boxed);
}

// The box around both scissor boxes (x, y, width, height).
void AddBox(int box[4], const int more[4]) {
  const int x0 = std::min(box[0], more[0]), y0 = std::min(box[1], more[1]);
  const int x1 = std::max(box[0] + box[2], more[0] + more[2]), y1 = std::max(box[1] + box[3], more[1] + more[3]);
  box[0] = x0;
  box[1] = y0;
  box[2] = x1 - x0;
  box[3] = y1 - y0;
}

}  // namespace

bool BatchQuad(const float* xyz, const float* st, int count, bool cut) {
  const GLStateCopy& c = GLState::current;
  if (!GLState::Deferring() || (count != 4 && count != 6) || c.fog || c.lighting) return false;
  if (!c.modelview_as_gl[c.modelview_depth - 1] || !c.projection_as_gl[c.projection_depth - 1]) return false;
  // The draw pushes identity matrices of its own onto both stacks.
  if (c.modelview_depth >= GLStateCopy::kStackDepth || c.projection_depth >= GLStateCopy::kStackDepth) return false;

  // The projection times the modelview, as GL forms it for the vertex stage: column j of the
  // product is the projection applied to column j of the modelview, the four terms summed in order.
  const float* p = GLState::Projection();
  const float* m = GLState::Modelview();
  float t[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      t[j * 4 + i] = p[i] * m[j * 4] + p[4 + i] * m[j * 4 + 1] + p[8 + i] * m[j * 4 + 2] + p[12 + i] * m[j * 4 + 3];
    }
  }
  for (float v : t) {
    if (!std::isfinite(v)) return false;
  }
  // Square on the window, no depth from x or y, w one: each window coordinate is then a single
  // product plus a constant (the other terms are zeros), the one sum whatever order GL adds in.
  if (t[4] != 0.0f || t[1] != 0.0f || t[2] != 0.0f || t[6] != 0.0f || t[3] != 0.0f || t[7] != 0.0f ||
      t[15] != 1.0f) {
    return false;
  }

  float clip[kMostCorners * 3];
  for (int k = 0; k < count; ++k) {
    const float x = xyz[3 * k], y = xyz[3 * k + 1], z = xyz[3 * k + 2];
    if (z != 0.0f || !ExactProduct(t[0], x) || !ExactProduct(t[5], y)) return false;
    const float cx = t[0] * x + t[12], cy = t[5] * y + t[13], cz = t[14];
    // Inside the view on every side (w is one): a corner outside has its draw clipped, which GL
    // does for the whole draw's triangles another way.
    if (!(std::fabs(cx) < 1.0f && std::fabs(cy) < 1.0f && std::fabs(cz) < 1.0f)) return false;
    clip[3 * k] = cx;
    clip[3 * k + 1] = cy;
    clip[3 * k + 2] = cz;
  }

  const GLDrawState state = GLState::CurrentDrawState();
  const bool joins_cut = cut && batch.cut && JoinsCut(batch.state, state);
  if (batch.quads > 0 && (batch.corners_each != count || batch.quads == kMostQuads ||
                          !(joins_cut || SameDrawState(batch.state, state)))) {
    FlushQuadBatch();
  }
  if (batch.quads == 0) {
    batch.state = state;
    batch.cut = cut;
    batch.corners_each = count;
  } else if (joins_cut) {
    AddBox(batch.state.scissor, state.scissor);
  } else {
    batch.cut = batch.cut && cut;  // a box that is no cut joined: the box is the caller's own
  }
  const int first = batch.quads * count;
  for (int k = 0; k < count; ++k) {
    for (int a = 0; a < 3; ++a) batch.xyz[3 * (first + k) + a] = clip[3 * k + a];
    batch.st[2 * (first + k)] = st[2 * k];
    batch.st[2 * (first + k) + 1] = st[2 * k + 1];
  }
  ++batch.quads;
  return true;
}

void FlushQuadBatch() {
  if (batch.quads == 0) return;
  const int corners = batch.quads * batch.corners_each;
  batch.quads = 0;  // first: the draw below must not find them waiting still
  GLState::DrawClipSpace(batch.state, batch.corners_each == 4 ? GL_QUADS : GL_TRIANGLES, batch.xyz, batch.st,
                         corners);
  ++draws;
}

long QuadDraws() { return draws; }

void CountQuadDraw() { ++draws; }
