// A layout's button: the inside test against the pointer, and drawing its picture.
#include <GL/gl.h>

#include <cmath>

#include "draw/fill.h"
#include "draw/quad.h"
#include "gui/GUILab.h"
#include "math/truncate.h"

namespace {

// The pointer in layout space (512 x 512, y upwards), truncated to whole units; a huge coordinate
// over a tiny window is pinned to the end of int, so it stays outside every button.
// False while the window size is not known yet: the pointer is then over nothing.
bool PointerInLayout(int& X, int& Y) {
  using namespace GUILab_inf;
  if (device_w <= 0 || device_h <= 0) return false;
  const float w = float(device_w);
  const float h = float(device_h);
  if (!landscape) {
    X = TruncateSaturating(512.0f * cursor.x / w);
    Y = TruncateSaturating(512.0f - 512.0f * cursor.y / h);
  } else {
    X = TruncateSaturating(512.0f - 512.0f * cursor.y / h);
    Y = TruncateSaturating(512.0f - 512.0f * cursor.x / w);
  }
  return true;
}

// Strict on all four edges: a pointer exactly on an edge is outside.
bool Inside(const GUILab::Button& b) {
  int X, Y;
  if (!PointerInLayout(X, Y)) return false;
  const float fx = float(X);
  const float fy = float(Y);
  return fx > b.position.x - b.half_width && fx < b.position.x + b.half_width &&
         fy > b.position.y - b.half_height && fy < b.position.y + b.half_height;
}

}  // namespace

GUILab::Button::Button(unsigned int icon_, float x, float y, float half_width_, float half_height_)
    : icon(icon_), position(0.0f, 0.0f), half_width(0.0f), half_height(0.0f),
      flip_x(false), flip_y(false), hidden(false) {
  Repos(x, y);
  Reshape(half_width_, half_height_);
}

void GUILab::Button::Repos(float x, float y) { position = vector2f(x, y); }

void GUILab::Button::Reshape(float half_width_, float half_height_) {
  half_width = half_width_;
  half_height = half_height_;
}

void GUILab::Button::SetIcon(unsigned int icon_) { icon = icon_; }

bool GUILab::Button::isSelected() { return Inside(*this); }

bool GUILab::Button::isPressed() {
  if (!GUILab_inf::touch) return false;
  return Inside(*this);
}

bool GUILab::Button::isClicked() {
  if (!GUILab_inf::s_touch) return false;
  return Inside(*this);
}

// Drawn with the current colour and the picture's own alpha; both matrix stacks are left as found.
void GUILab::Button::Display() {
  static const float plane_vertex_buffer[18] = {
      -1, 1, 0, -1, -1, 0, 1, 1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0};
  static const float plane_txtcoord_buffer[12] = {0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0};

  if (hidden) return;

  PushLayoutSpace();

  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, icon);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  if (!GUILab_inf::landscape) {
    glTranslatef(position.x, position.y, 0);
  } else {
    glTranslatef(512 - position.y, position.x, 0);
    glRotatef(90, 0, 0, 1);
  }
  glScalef(flip_x ? -half_width : half_width, flip_y ? -half_height : half_height, 1);

  // The square spreads the picture as a quad does (s = 0 on its left), mirrored by the scale; only
  // the pixels over the picture's visible texels are drawn, through the plain fill.
  const VisibleCut cut = CutToVisibleTexels(icon, 1.0f, 1.0f, kPictureAsIs);
  if (cut != kCutAll) {
    const PlainFill fill = BeginPlainFill();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, plane_vertex_buffer);
    glTexCoordPointer(2, GL_FLOAT, 0, plane_txtcoord_buffer);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    EndPlainFill(fill);
  }
  EndVisibleCut(cut);
  glDisable(GL_BLEND);

  PopLayoutSpace();
}
