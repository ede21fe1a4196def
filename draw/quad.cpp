// The layout-space matrices, the centred textured quad and the cut to a picture's visible texels.
#include "draw/quad.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "assets/textures.h"
#include "draw/fill.h"

void PushLayoutSpace() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 512, 0, 512, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glPushMatrix();
}

void PopLayoutSpace() {
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void TexturedQuad(float half_width, float half_height, QuadPicture picture, bool facing_normal) {
  const PlainFill fill = BeginPlainFill();
  const float w = half_width;
  const float h = half_height;
  // The picture's left edge (s = 0) goes on the quad's left side, or on its right when mirrored.
  const float left = picture == kPictureMirrored ? 1.0f : 0.0f;
  const float right = 1.0f - left;
  // The corners in drawing order: picture s and t, then x and y.
  const float corners[4][4] = {{left, 0.0f, -w, -h}, {right, 0.0f, w, -h}, {right, 1.0f, w, h}, {left, 1.0f, -w, h}};
  glBegin(GL_QUADS);
  for (const auto& c : corners) {
    // The normal goes with every corner: GL emulations that turn each glBegin into a vertex
    // buffer (the browser's) give a normal set once to the first corner only, and the rest of
    // the quad comes out garbled. For GL itself it is the same state.
    if (facing_normal) glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(c[0], c[1]);
    glVertex3f(c[2], c[3], 0.0f);
  }
  glEnd();
  EndPlainFill(fill);
}

namespace {

// Where a point of the current modelview lands on the window, in pixels; false behind the eye.
bool WindowPoint(const GLfloat m[16], const GLfloat p[16], const GLint viewport[4], float x, float y,
                 float* wx, float* wy) {
  const float e[4] = {m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[2] * x + m[6] * y + m[14],
                      m[3] * x + m[7] * y + m[15]};
  float c[4];
  for (int r = 0; r < 4; ++r) c[r] = p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3];
  if (!(c[3] > 0.0f)) return false;
  *wx = static_cast<float>(viewport[0]) + (c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
  *wy = static_cast<float>(viewport[1]) + (c[1] / c[3] + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
  return true;
}

}  // namespace

VisibleCut CutToVisibleTexels(unsigned int texture, float half_width, float half_height, QuadPicture picture) {
  // The box goes with the name UploadTexture made (the pack's pictures live for the whole run).
  TexelBox box;
  if (!VisibleTexelBox(texture, &box) || box.width <= 0 || box.height <= 0 || glIsEnabled(GL_SCISSOR_TEST)) {
    return kCutNone;
  }
  const int width = box.width, height = box.height;
  if (box.x0 == box.x1) return kCutAll;  // nothing in the picture shows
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
  GLfloat modelview[16], projection[16];
  GLint viewport[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  for (int i = 0; i < 4; ++i) {
    float wx = 0.0f, wy = 0.0f;
    if (!WindowPoint(modelview, projection, viewport, xs[i % 2], ys[i / 2], &wx, &wy)) return kCutNone;
    left = i == 0 ? wx : std::min(left, wx);
    right = i == 0 ? wx : std::max(right, wx);
    bottom = i == 0 ? wy : std::min(bottom, wy);
    top = i == 0 ? wy : std::max(top, wy);
  }
  // Far off the window the box is not worth the rounding: drawn whole, the quad is clipped anyway.
  const float limit = 1.0e6f;
  if (!(left > -limit && right < limit && bottom > -limit && top < limit)) return kCutNone;
  const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(bottom)) - 1;
  const int x1 = static_cast<int>(std::ceil(right)) + 1, y1 = static_cast<int>(std::ceil(top)) + 1;
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  return kCutScissor;
}

void EndVisibleCut(VisibleCut cut) {
  if (cut == kCutScissor) glDisable(GL_SCISSOR_TEST);
}

void VisibleTexturedQuad(unsigned int texture, float half_width, float half_height, QuadPicture picture) {
  const VisibleCut cut = CutToVisibleTexels(texture, half_width, half_height, picture);
  if (cut == kCutAll) return;
  TexturedQuad(half_width, half_height, picture);
  EndVisibleCut(cut);
}

int BottomRowsCovered(float half_width, float half_height) {
  GLfloat modelview[16], projection[16];
  GLint viewport[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  float xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? half_width : -half_width, y = i / 2 ? half_height : -half_height;
    if (!WindowPoint(modelview, projection, viewport, x, y, &xs[i], &ys[i])) return 0;
  }
  const float left = std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]));
  const float right = std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]));
  const float bottom = std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]));
  const float top = std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]));
  // Square on the window: every corner on a side of the box around them (a turned quad is not).
  const float slack = 1.0e-3f;
  for (int i = 0; i < 4; ++i) {
    const bool on_x = std::fabs(xs[i] - left) < slack || std::fabs(xs[i] - right) < slack;
    const bool on_y = std::fabs(ys[i] - bottom) < slack || std::fabs(ys[i] - top) < slack;
    if (!on_x || !on_y) return 0;
  }
  const float margin = 0.25f;
  const float vx = static_cast<float>(viewport[0]), vy = static_cast<float>(viewport[1]);
  const float vw = static_cast<float>(viewport[2]), vh = static_cast<float>(viewport[3]);
  // The first and last pixel centres of a row, and of the bottom row, lie that far inside.
  if (!(left <= vx + 0.5f - margin && right >= vx + vw - 0.5f + margin && bottom <= vy + 0.5f - margin)) return 0;
  // Row r (from the viewport's bottom) has its centres at vy + r + 0.5.
  const float last = std::floor(top - margin - 0.5f - vy);
  if (!(last >= 0.0f)) return 0;
  return static_cast<int>(std::min(last + 1.0f, vh));
}
