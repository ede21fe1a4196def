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
#include "assets/textures.h"
#include "assets/whole_file.h"
#include "draw/drawing_order.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "gui/layout_reader.h"
#include "sys/sys.h"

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

// Uploaded as the pictures of the pack are (UploadTexture: clamped, nearest, RGBA, with their
// visible texels found). A picture larger than GL can hold gets an empty texture name, so the
// pictures after it keep their indices.
unsigned int UploadPicture(const LayoutPicture& picture) {
  TextureInfo info;
  info.width = picture.width <= uint32_t(kMaxTextureSide) ? int(picture.width) : 0;
  info.height = picture.height <= uint32_t(kMaxTextureSide) ? int(picture.height) : 0;
  unsigned int name = 0;
  if (!UploadTexture(&name, info, picture.pixels)) glGenTextures(1, &name);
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
  std::string why;
  FILE* in = SysOpenStream(file, &why);
  if (!in) {
    ReportLoadFailure("layout", file, ("cannot be opened (" + why + ")").c_str());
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

  for (const LayoutPicture& picture : data.pictures) textures.push_back(UploadPicture(picture));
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

void GUILab::Display() { DisplayLayout(background, buttons); }

void QueueLayoutDisplay(const GUILab& layout) {
  QueueDraw([background = layout.background, buttons = layout.buttons]() mutable { DisplayLayout(background, buttons); });
}

void QueueButtonDisplay(const GUILab::Button& button, float r, float g, float b, float a) {
  QueueDraw([=]() mutable {
    GUILab::Button shown = button;
    GLState::Color(r, g, b, a);
    shown.Display();
    GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
  });
}

void DisplayLayout(unsigned int background, std::vector<GUILab::Button>& buttons) {
  GLState::Disable(GL_FOG);
  GLState::Disable(GL_LIGHTING);
  GLState::Disable(GL_DEPTH_TEST);

  // The bottom rows that an opaque button drawn later paints over whole (the tray bar) show none
  // of the background: it is not drawn there.
  int covered_rows = 0;
  if (background != 0) {
    for (GUILab::Button& button : buttons) covered_rows = std::max(covered_rows, button.OpaqueBottomRows());
  }

  GLState::MatrixMode(GL_PROJECTION);
  GLState::PushMatrix();
  GLState::LoadIdentity();
  GLState::Ortho(0, 100, 0, 100, -1, 1);

  GLState::MatrixMode(GL_MODELVIEW);
  GLState::Enable(GL_TEXTURE_2D);
  GLState::PushMatrix();
  GLState::LoadIdentity();

  if (background != 0) {
    GLState::PushMatrix();
    GLState::Translate(50, 50, 0);
    if (GUILab_inf::landscape) GLState::Rotate(90, 0, 0, 1);
    GLState::BindTexture(background);
    // The vertex array stays on after the background, as the layout's callers have always found it.
    GLState::EnableClientState(GL_VERTEX_ARRAY);
    const int* viewport = GLState::current.viewport;
    if (covered_rows > 0) {
      GLState::Scissor(viewport[0], viewport[1] + covered_rows, viewport[2], viewport[3] - covered_rows);
      GLState::Enable(GL_SCISSOR_TEST);
    }
    if (covered_rows < viewport[3]) DrawQuad(50, 50, WholePicture(kPictureAsIs), kShapeTriangles);
    if (covered_rows > 0) GLState::Disable(GL_SCISSOR_TEST);
    GLState::PopMatrix();
  }

  GLState::PopMatrix();
  GLState::MatrixMode(GL_PROJECTION);
  GLState::PopMatrix();
  GLState::MatrixMode(GL_MODELVIEW);

  for (int i : ButtonDrawingOrder(buttons)) buttons[static_cast<std::size_t>(i)].Display();

  GLState::Enable(GL_DEPTH_TEST);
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

void GUILab::inputFrame(const InputSnapshot& in) {
  GUILab_inf::landscape = false;
  GUILab_inf::cursor = vector2f(float(in.pixel_x), float(in.pixel_y));
  GUILab_inf::s_touch = in.pressed;
  GUILab_inf::touch = in.down;
  GUILab_inf::device_w = in.window_w;
  GUILab_inf::device_h = in.window_h;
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
