// A screen layout: loading it from its file, drawing it, and asking which button the pointer hits.
#include "gui/GUILab.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/load_report.h"
#include "assets/whole_file.h"
#include "draw/drawing_order.h"
#include "draw/fill.h"
#include "gui/layout_reader.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// Pointer state: written by the frame loop through the input* calls at the start of every frame.
namespace GUILab_inf {
vector2f cursor;
bool landscape = false;
int device_w = 0;
int device_h = 0;
bool s_touch = false;
bool touch = false;
}  // namespace GUILab_inf

namespace {

// The same texture set-up as the pictures of the pack: clamped, nearest, RGBA. A picture larger
// than GL can hold keeps its (empty) texture name, so the pictures after it keep their indices.
unsigned int UploadPicture(const LayoutPicture& picture, GLint max_size) {
  unsigned int name = 0;
  glGenTextures(1, &name);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (picture.width <= uint32_t(max_size) && picture.height <= uint32_t(max_size)) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(picture.width), GLsizei(picture.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels);
  }
  return name;
}

}  // namespace

GUILab::GUILab() { Instance(); }

GUILab::~GUILab() { ReleaseGDI(); }

void GUILab::Instance() {
  SetRegionFullScreen();
  background = 0;
}

void GUILab::SetRegionFullScreen() {
  region[0] = region[1] = region[2] = region[3] = 0.0f;
}

void GUILab::SetBackground(unsigned int texture) { background = texture; }

bool GUILab::Load(const char* file) {
  ReleaseGDI();
  FILE* in = file ? std::fopen(file, "rb") : nullptr;
  if (!in) {
    ReportLoadFailure("layout", file, (std::string("cannot be opened (") + std::strerror(errno) + ")").c_str());
    return false;
  }
  std::vector<unsigned char> bytes;
  const bool read_all = ReadWholeFile(in, bytes);
  std::fclose(in);

  LayoutData data;
  const bool whole = ParseLayout(bytes.data(), bytes.size(), data) && read_all;
  if (!whole) {
    ReportLoadFailure("layout", file,
                      read_all ? "ends before the pictures and buttons its counts promise; the whole ones are kept"
                               : "could not be read to its end; what was read is kept");
  }

  GLint max_size = 0;
  if (!data.pictures.empty()) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  for (const LayoutPicture& picture : data.pictures) {
    textures.push_back(UploadPicture(picture, max_size));
  }
  if (data.has_background) background = unsigned(GetTextureByIndex(data.background));
  for (const LayoutButton& b : data.buttons) {
    buttons.push_back(Button(0, 0, 0, 0, 0));
    Button& button = buttons.back();
    button.SetIcon(unsigned(GetTextureByIndex(b.icon)));
    button.position = vector2f(b.x, b.y);
    button.half_width = b.half_width;
    button.half_height = b.half_height;
    button.hidden = b.hidden;
  }
  return whole;
}

void GUILab::Display() {
  static const float plane_vertex_buffer[18] = {
      -50, 50, 0, -50, -50, 0, 50, 50, 0, 50, 50, 0, 50, -50, 0, -50, -50, 0};
  static const float plane_txtcoord_buffer[12] = {0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0};

  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);

  // The bottom rows that an opaque button drawn later paints over whole (the tray bar) show none
  // of the background: it is not drawn there.
  int covered_rows = 0;
  if (background != 0) {
    for (Button& button : buttons) covered_rows = std::max(covered_rows, button.OpaqueBottomRows());
  }

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 100, 0, 100, -1, 1);

  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_TEXTURE_2D);
  glPushMatrix();
  glLoadIdentity();

  if (background != 0) {
    glPushMatrix();
    glTranslatef(50, 50, 0);
    if (GUILab_inf::landscape) glRotatef(90, 0, 0, 1);
    glBindTexture(GL_TEXTURE_2D, background);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, plane_vertex_buffer);
    glTexCoordPointer(2, GL_FLOAT, 0, plane_txtcoord_buffer);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (covered_rows > 0) {
      glScissor(viewport[0], viewport[1] + covered_rows, viewport[2], viewport[3] - covered_rows);
      glEnable(GL_SCISSOR_TEST);
    }
    const PlainFill fill = BeginPlainFill();
    if (covered_rows < viewport[3]) glDrawArrays(GL_TRIANGLES, 0, 6);
    EndPlainFill(fill);
    if (covered_rows > 0) glDisable(GL_SCISSOR_TEST);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopMatrix();
  }

  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);

  for (int i : ButtonDrawingOrder(buttons)) buttons[static_cast<std::size_t>(i)].Display();

  glEnable(GL_DEPTH_TEST);
}

std::vector<int> ButtonDrawingOrder(const std::vector<GUILab::Button>& buttons) {
  // In layout units, upright: in landscape every button is turned the same quarter about the same
  // point, which keeps which boxes meet.
  std::vector<PictureDraw> draws;
  std::vector<int> shown;  // the index of each draw's button
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const GUILab::Button& b = buttons[i];
    if (b.hidden) continue;
    const float w = std::fabs(b.half_width), h = std::fabs(b.half_height);
    draws.push_back({b.icon, b.position.x - w, b.position.y - h, b.position.x + w, b.position.y + h});
    shown.push_back(static_cast<int>(i));
  }
  std::vector<int> order;
  for (int d : GroupedDrawingOrder(draws)) order.push_back(shown[static_cast<std::size_t>(d)]);
  return order;
}

// Every button is tested, so when several pass the last one in file order wins.
// No layout of the game sets a region: the tests always use the whole window.
int GUILab::Event(int kind) {
  int result = 0;
  int number = 1;
  for (Button& button : buttons) {
    bool passes = false;
    switch (kind) {
      case kHover: passes = button.isSelected(); break;
      case kHeld: passes = button.isPressed(); break;
      case kClick: passes = button.isClicked(); break;
      default: break;
    }
    if (passes) result = number;
    ++number;
  }
  return result;
}

GUILab::Button* GUILab::GetButton(int id) {
  if (id < 1 || size_t(id) > buttons.size()) return nullptr;
  return &buttons[size_t(id) - 1];
}

int GUILab::GetTextureByIndex(int index) {
  if (index < 0 || size_t(index) >= textures.size()) return -1;
  return int(textures[size_t(index)]);
}

void GUILab::ReleaseGDI() {
  for (unsigned int& name : textures) {
    if (glIsTexture(name)) {
      glDeleteTextures(1, &name);
      name = 0;
    }
  }
  textures.clear();
  buttons.clear();
}

void GUILab::inputPortrait(bool portrait) { GUILab_inf::landscape = !portrait; }

void GUILab::inputCursor(int x, int y) { GUILab_inf::cursor = vector2f(float(x), float(y)); }

void GUILab::inputTouch(bool down) {
  GUILab_inf::s_touch = down && !GUILab_inf::touch;
  GUILab_inf::touch = down;
}

void GUILab::inputCaption(int width, int height) {
  GUILab_inf::device_w = width;
  GUILab_inf::device_h = height;
}

void SetButtonIcon(GUILab& layout, int id, unsigned int icon) {
  if (GUILab::Button* b = layout.GetButton(id)) b->SetIcon(icon);
}

void SetButtonIcons(GUILab& layout, int first, int last, unsigned int icon) {
  for (int id = first; id <= last; ++id) SetButtonIcon(layout, id, icon);
}

void SetButtonHidden(GUILab& layout, int id, bool hidden) {
  if (GUILab::Button* b = layout.GetButton(id)) b->hidden = hidden;
}
