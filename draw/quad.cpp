// The layout-space matrices, the one textured quad and the cut to a picture's visible texels.
#include "draw/quad.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "assets/textures.h"
#include "draw/gl_state.h"
#include "draw/quad_batch.h"

void PushLayoutSpace() {
  GLState::MatrixMode(GL_PROJECTION);
  GLState::PushMatrix();
  GLState::LoadIdentity();
  GLState::Ortho(0, 512, 0, 512, -1, 1);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::PushMatrix();
  GLState::LoadIdentity();
  GLState::PushMatrix();
}

void PopLayoutSpace() {
  GLState::PopMatrix();
  GLState::MatrixMode(GL_PROJECTION);
  GLState::PopMatrix();
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::PopMatrix();
}

QuadTexels WholePicture(QuadPicture picture) {
  QuadTexels texels;
  // The picture's left edge (s = 0) goes on the quad's left side, or on its right when mirrored.
  if (picture == kPictureMirrored) {
    texels.s_left = 1.0f;
    texels.s_right = 0.0f;
  }
  return texels;
}

namespace {

// DrawQuad, told whether the scissor box on is only a cut to the picture's visible texels.
void DrawCutQuad(float half_width, float half_height, const QuadTexels& texels, QuadShape shape, bool facing_normal,
                 bool cut) {
  const float w = half_width, h = half_height;
  const float l = texels.s_left, r = texels.s_right, b = texels.t_bottom, t = texels.t_top;
  const float quad_xyz[12] = {-w, -h, 0, w, -h, 0, w, h, 0, -w, h, 0};
  const float quad_st[8] = {l, b, r, b, r, t, l, t};
  const float triangles_xyz[18] = {-w, h, 0, -w, -h, 0, w, h, 0, w, h, 0, w, -h, 0, -w, -h, 0};
  const float triangles_st[12] = {l, t, l, b, r, t, r, t, r, b, l, b};
  const bool quad = shape == kShapeQuad;

  const QuadRun run = BeginQuadRun();
  // A quad with a normal of its own is drawn alone: the waiting quads share none.
  if (facing_normal ||
      !BatchQuad(quad ? quad_xyz : triangles_xyz, quad ? quad_st : triangles_st, quad ? 4 : 6, cut)) {
    GLState::Apply();
    // Set once, the normal holds for every corner drawn from the arrays (there is no normal array).
    if (facing_normal) glNormal3f(0.0f, 0.0f, 1.0f);
    glVertexPointer(3, GL_FLOAT, 0, quad ? quad_xyz : triangles_xyz);
    glTexCoordPointer(2, GL_FLOAT, 0, quad ? quad_st : triangles_st);
    glDrawArrays(quad ? GL_QUADS : GL_TRIANGLES, 0, quad ? 4 : 6);
    CountQuadDraw();
  }
  EndQuadRun(run);
}

}  // namespace

void DrawQuad(float half_width, float half_height, const QuadTexels& texels, QuadShape shape, bool facing_normal) {
  DrawCutQuad(half_width, half_height, texels, shape, facing_normal, false);
}

QuadRun BeginQuadRun() {
  QuadRun run;
  run.fill = BeginPlainFill();
  run.had_vertices = GLState::current.vertex_array;
  run.had_texels = GLState::current.texture_coord_array;
  GLState::EnableClientState(GL_VERTEX_ARRAY);
  GLState::EnableClientState(GL_TEXTURE_COORD_ARRAY);
  return run;
}

void EndQuadRun(const QuadRun& run) {
  if (!run.had_texels) GLState::DisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (!run.had_vertices) GLState::DisableClientState(GL_VERTEX_ARRAY);
  EndPlainFill(run.fill);
}

void TexturedQuad(float half_width, float half_height, QuadPicture picture, bool facing_normal) {
  DrawQuad(half_width, half_height, WholePicture(picture), kShapeQuad, facing_normal);
}

namespace {

// Where a point of the current modelview lands on the window, in pixels; false behind the eye.
bool WindowPoint(float x, float y, float* wx, float* wy) {
  const float* m = GLState::Modelview();
  const float* p = GLState::Projection();
  const int* viewport = GLState::current.viewport;
  const float e[4] = {m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[2] * x + m[6] * y + m[14],
                      m[3] * x + m[7] * y + m[15]};
  float c[4];
  for (int r = 0; r < 4; ++r) c[r] = p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3];
  if (!(c[3] > 0.0f)) return false;
  *wx = static_cast<float>(viewport[0]) + (c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
  *wy = static_cast<float>(viewport[1]) + (c[1] / c[3] + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
  return true;
}

// The box on the window around the four points (xs[i % 2], ys[i / 2]); false when one lies behind
// the eye.
bool WindowBox(const float xs[2], const float ys[2], float* left, float* right, float* bottom, float* top,
               float wx[4] = nullptr, float wy[4] = nullptr) {
  for (int i = 0; i < 4; ++i) {
    float x = 0.0f, y = 0.0f;
    if (!WindowPoint(xs[i % 2], ys[i / 2], &x, &y)) return false;
    if (wx) wx[i] = x;
    if (wy) wy[i] = y;
    *left = i == 0 ? x : std::min(*left, x);
    *right = i == 0 ? x : std::max(*right, x);
    *bottom = i == 0 ? y : std::min(*bottom, y);
    *top = i == 0 ? y : std::max(*top, y);
  }
  return true;
}

enum VisibleCut { kCutNone, kCutScissor, kCutAll };

// The cut behind VisibleTexturedQuad: kCutScissor when a scissor box around the visible texels is
// now on, kCutAll when nothing of the picture shows (draw nothing), kCutNone when the whole quad
// must be drawn.
VisibleCut CutToVisibleTexels(unsigned int texture, float half_width, float half_height, QuadPicture picture) {
  const GLStateCopy& s = GLState::current;
  // Only where a fragment of alpha 0 changes nothing may the fragments outside the visible
  // texels be left out; the colour must keep the picture's alpha (modulate or replace).
  if (!ZeroAlphaAddsNothing() || (s.tex_env_mode != GL_MODULATE && s.tex_env_mode != GL_REPLACE) ||
      s.scissor_test || s.stencil_test) {
    return kCutNone;
  }
  // The box goes with the name UploadTexture made (the pack's pictures live for the whole run).
  TexelBox box;
  if (!VisibleTexelBox(texture, &box) || box.width <= 0 || box.height <= 0) return kCutNone;
  const int width = box.width, height = box.height;
  if (box.x0 == box.x1) return kCutAll;  // nothing in the picture shows
  // A picture whose visible texels fill most of it (a glow, a burrow, a button) is drawn whole:
  // cut, both triangles of its quad would meet the scissor box's edges, which llvmpipe then tests
  // at every pixel of their blocks, with a state change before and after the draw, and that costs
  // more than the few clear fragments the cut leaves out (the alpha test drops those before the
  // blend anyway). Measured on the stress replay, cutting only pictures whose box leaves a fifth or
  // more of them clear made the frame about 1.5 % cheaper than cutting every picture.
  const long long box_texels = static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0);
  if (5 * box_texels >= 4 * static_cast<long long>(width) * height) return kCutNone;
  // The visible part, one texel more each side, as a rectangle of the quad.
  const float s0 = static_cast<float>(std::max(box.x0 - 1, 0)) / static_cast<float>(width);
  const float s1 = static_cast<float>(std::min(box.x1 + 1, width)) / static_cast<float>(width);
  const float t0 = static_cast<float>(std::max(box.y0 - 1, 0)) / static_cast<float>(height);
  const float t1 = static_cast<float>(std::min(box.y1 + 1, height)) / static_cast<float>(height);
  const float w = half_width;
  const float h = half_height;
  const float sign = picture == kPictureMirrored ? -1.0f : 1.0f;  // s = 0 on the left side, or the right
  const float xs[2] = {sign * (-w + 2.0f * w * s0), sign * (-w + 2.0f * w * s1)};
  const float ys[2] = {-h + 2.0f * h * t0, -h + 2.0f * h * t1};
  // The whole quad is drawn, cut by a scissor box around that rectangle on the window: a quad
  // made smaller would give its fragments other rounding, and a pixel centre that lies on a
  // texel edge could then take the texel beside it. Cut, every fragment left is the one the whole
  // quad makes; the box is rounded outwards and a pixel wider, so no visible texel is cut.
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  if (!WindowBox(xs, ys, &left, &right, &bottom, &top)) return kCutNone;
  // Far off the window the box is not worth the rounding: drawn whole, the quad is clipped anyway.
  const float limit = 1.0e6f;
  if (!(left > -limit && right < limit && bottom > -limit && top < limit)) return kCutNone;
  const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(bottom)) - 1;
  const int x1 = static_cast<int>(std::ceil(right)) + 1, y1 = static_cast<int>(std::ceil(top)) + 1;
  GLState::Scissor(x0, y0, x1 - x0, y1 - y0);
  GLState::Enable(GL_SCISSOR_TEST);
  return kCutScissor;
}

}  // namespace

void VisibleTexturedQuad(unsigned int texture, float half_width, float half_height, QuadPicture picture,
                         QuadShape shape) {
  const VisibleCut cut = CutToVisibleTexels(texture, half_width, half_height, picture);
  if (cut == kCutAll) return;
  DrawCutQuad(half_width, half_height, WholePicture(picture), shape, false, cut == kCutScissor);
  if (cut == kCutScissor) GLState::Disable(GL_SCISSOR_TEST);
}

int BottomRowsCovered(float half_width, float half_height) {
  const float xs[2] = {-half_width, half_width}, ys[2] = {-half_height, half_height};
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f, wx[4], wy[4];
  if (!WindowBox(xs, ys, &left, &right, &bottom, &top, wx, wy)) return 0;
  // Square on the window: every corner on a side of the box around them (a turned quad is not).
  const float slack = 1.0e-3f;
  for (int i = 0; i < 4; ++i) {
    const bool on_x = std::fabs(wx[i] - left) < slack || std::fabs(wx[i] - right) < slack;
    const bool on_y = std::fabs(wy[i] - bottom) < slack || std::fabs(wy[i] - top) < slack;
    if (!on_x || !on_y) return 0;
  }
  // A pixel counts only when the quad holds all of it, not just its centre: a multisampled window
  // (a driver may make one of a window that asked for none) samples points all over the pixel,
  // and a sample left out would show whatever lies under the quad. An edge may lie up to
  // `inside` within a pixel, for the float rounding of its position: no sample pattern puts a
  // sample that near a pixel's edge (the usual ones keep a sixteenth of a pixel or more).
  const float inside = 1.0f / 64.0f;
  const int* viewport = GLState::current.viewport;
  const float vx = static_cast<float>(viewport[0]), vy = static_cast<float>(viewport[1]);
  const float vw = static_cast<float>(viewport[2]), vh = static_cast<float>(viewport[3]);
  if (!(left <= vx + inside && right >= vx + vw - inside && bottom <= vy + inside)) return 0;
  // Row r (from the viewport's bottom) spans vy + r to vy + r + 1.
  const float rows = std::floor(top + inside - vy);
  if (!(rows >= 1.0f)) return 0;
  return static_cast<int>(std::min(rows, vh));
}
