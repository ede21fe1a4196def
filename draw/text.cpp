// Bitmap-font text: the font texture from the raw "font" file, and glPrintText's glyph squares.
#include "draw/text.h"

#include <GL/glut.h>
#include <GL/gl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/load_report.h"
#include "assets/whole_file.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "sys/sys.h"

#ifndef GL_CLAMP
#define GL_CLAMP 0x2900
#endif

unsigned int font = 0;

namespace {

// True once the font texture holds a picture; until then (or when "font" was missing or bad)
// text sets and restores its drawing state but draws no glyphs. Set once by CreateFontTexture.
bool font_has_picture = false;

int32_t ReadI32(const unsigned char* p) {
  uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  int32_t v;
  std::memcpy(&v, &u, 4);
  return v;
}

}  // namespace

bool ParseFont(const unsigned char* data, size_t size, FontPicture& out) {
  out = FontPicture();
  if (!data || size < 8) return false;
  const int32_t w = ReadI32(data);
  const int32_t h = ReadI32(data + 4);
  if (w <= 0 || h <= 0) return false;
  // width * height * 4 must fit in the bytes after the header, tested without overflow.
  const size_t left = size - 8;
  if (size_t(w) > left / 4 || size_t(h) > left / 4 / size_t(w)) return false;
  out.width = w;
  out.height = h;
  out.pixels = data + 8;
  return true;
}

void CreateFontTexture() {
  glGenTextures(1, &font);
  GLState::BindTexture(font);
  GLState::Apply();  // bound in GL for the calls below
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  font_has_picture = false;

  std::string why;
  FILE* in = SysOpenStream("font", &why);
  if (!in) {
    ReportLoadFailure("font", "font", ("cannot be opened (" + why + ")").c_str());
    return;
  }
  std::vector<unsigned char> bytes;
  const bool read_all = ReadWholeFile(in, bytes);
  FontPicture picture;
  const bool parsed = read_all && ParseFont(bytes.data(), bytes.size(), picture);
  // A picture larger than GL can hold is refused here, before GL is asked to take it.
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  if (parsed && picture.width <= max_size && picture.height <= max_size) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.pixels);
    font_has_picture = true;
  } else {
    ReportLoadFailure("font", "font",
                      !read_all ? "could not be read to its end"
                      : !parsed ? "gives no picture size, or holds fewer pixels than its size"
                                : "is larger than this GL takes");
  }
  std::fclose(in);
}

int ConvertCharToGlASCII(char c) { return int(static_cast<signed char>(c)) - 32; }

std::string FormatText(char const* format, va_list args) {
  // vsnprintf stops at the buffer's end, so longer texts are cut to 255 characters.
  char text[256];
  const int written = std::vsnprintf(text, sizeof text, format, args);
  if (written < 0) text[0] = '\0';
  return text;
}

void glPrintText(float x, float y, float size, bool centred, char const* format, ...) {
  if (!format) return;

  va_list args;
  va_start(args, format);
  const std::string line = FormatText(format, args);
  va_end(args);
  const char* text = line.c_str();

  GLState::BindTexture(font);

  PushLayoutSpace();

  GLState::Enable(GL_TEXTURE_2D);
  GLState::Enable(GL_BLEND);
  GLState::DepthMask(false);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  GLState::Translate(size, size, 0);

  const size_t n = font_has_picture ? std::strlen(text) : 0;
  if (centred) x = x - size * 1.025f * float(std::strlen(text)) * 0.5f;

  const float u = 0.0625f;
  const QuadRun run = BeginQuadRun();  // one state for every glyph of the line
  for (size_t i = 0; i < n; ++i) {
    int code = ConvertCharToGlASCII(text[i]);
    if (code < 0) code = 0;  // control bytes and bytes above 127 draw the space
    QuadTexels cell;
    cell.s_left = float(code % 16) * u;
    cell.s_right = cell.s_left + u;
    cell.t_bottom = 1.0f - float(code / 16 + 1) * u;
    cell.t_top = cell.t_bottom + u;

    GLState::PushMatrix();
    GLState::Translate(x, y, 0);
    DrawQuad(size, size, cell, kShapeTriangles);
    GLState::PopMatrix();

    x = x + size * 1.025f;
  }
  EndQuadRun(run);

  GLState::Disable(GL_BLEND);
  GLState::DepthMask(true);
  PopLayoutSpace();
}

void glPrint(float x, float y, const char* text) {
  GLState::Disable(GL_DEPTH_TEST);
  GLState::PushMatrix();
  GLState::LoadIdentity();
  GLState::Apply();
  glRasterPos3f(x, y, -10);
  for (const char* c = text; c && *c; ++c) glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, *c);
  GLState::PopMatrix();
  GLState::Enable(GL_DEPTH_TEST);
}
