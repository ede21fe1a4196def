// A layout's button: the inside test against the pointer, and drawing its picture.
#include <GL/gl.h>

#include <cmath>

#include "assets/textures.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "gui/layout.h"
#include "math/layout_units.h"

// The GUI's pointer in layout space (512 x 512, y upwards), by the saturating rule: a huge
// coordinate over a tiny window is pinned to the end of int, so it stays outside every button.
// Turned by 90 degrees in landscape, both axes take the y mapping. False while the window size is
// not known yet: the pointer is then over nothing.
bool GUIPointerInLayout(int& X, int& Y) {
  using namespace GUILab_inf;
  if (device_w <= 0 || device_h <= 0) return false;
  const float w = float(device_w);
  const float h = float(device_h);
  if (!landscape) {
    X = LayoutXSaturating(w, cursor.x);
    Y = LayoutYSaturating(h, cursor.y);
  } else {
    X = LayoutYSaturating(h, cursor.y);
    Y = LayoutYSaturating(w, cursor.x);
  }
  return true;
}

namespace {

// Strict on all four edges: a pointer exactly on an edge is outside.
bool Inside(const GUILab::Button& b) {
  int X, Y;
  if (!GUIPointerInLayout(X, Y)) return false;
  const float fx = float(X);
  const float fy = float(Y);
  return fx > b.position.x - b.half_width && fx < b.position.x + b.half_width &&
         fy > b.position.y - b.half_height && fy < b.position.y + b.half_height;
}

// The button's place in layout space: moved to its centre (turned in landscape) and scaled to its
// size, mirrored by the flags; its picture then spans the square -1 .. 1.
void PlaceButton(const GUILab::Button& b) {
  if (!GUILab_inf::landscape) {
    GLState::Translate(b.position.x, b.position.y, 0);
  } else {
    GLState::Translate(512 - b.position.y, b.position.x, 0);
    GLState::Rotate(90, 0, 0, 1);
  }
  GLState::Scale(b.flip_x ? -b.half_width : b.half_width, b.flip_y ? -b.half_height : b.half_height, 1);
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

bool GUILab::Button::isHovered() { return Inside(*this); }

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
  if (hidden) return;

  PushLayoutSpace();

  GLState::Enable(GL_BLEND);
  GLState::Enable(GL_TEXTURE_2D);
  GLState::BindTexture(icon);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  PlaceButton(*this);

  // The square -1 .. 1 spreads the picture as a quad does (s = 0 on its left), mirrored by the
  // scale; only the pixels over the picture's visible texels are drawn. A button leaves the
  // vertex array on, as its callers have always found it.
  GLState::EnableClientState(GL_VERTEX_ARRAY);
  VisibleTexturedQuad(icon, 1.0f, 1.0f, kPictureAsIs, kShapeTriangles);
  GLState::Disable(GL_BLEND);

  PopLayoutSpace();
}

int GUILab::Button::OpaqueBottomRows() {
  if (hidden) return 0;
  // Most buttons are told apart by their layout numbers: in layout units the button must reach
  // across the 512 units and down to 0 (a unit of slack: the exact test is in window pixels).
  const float w = std::fabs(half_width), h = std::fabs(half_height);
  const float across = GUILab_inf::landscape ? 512 - position.y : position.x;
  const float across_half = GUILab_inf::landscape ? h : w;
  const float up = GUILab_inf::landscape ? position.x : position.y;
  const float up_half = GUILab_inf::landscape ? w : h;
  if (!(across - across_half <= 1.0f && across + across_half >= 511.0f && up - up_half <= 1.0f)) return 0;
  // The picture must be opaque in every texel, as its upload found it.
  TexelBox box;
  if (!VisibleTexelBox(icon, &box) || !box.opaque) return 0;
  // Display blends source alpha over one minus source alpha: a fragment of alpha exactly one
  // replaces its pixel, so the picture's alpha must reach the blend untouched by the colour, and
  // no test may drop a fragment on the way.
  const GLStateCopy& s = GLState::current;
  const bool alpha_kept = s.tex_env_mode == GL_REPLACE || (s.tex_env_mode == GL_MODULATE && s.colour[3] == 1.0f);
  if (!alpha_kept || s.alpha_test || s.stencil_test || s.scissor_test || s.depth_test) return 0;
  PushLayoutSpace();
  PlaceButton(*this);
  const int rows = BottomRowsCovered(1.0f, 1.0f);
  PopLayoutSpace();
  return rows;
}
