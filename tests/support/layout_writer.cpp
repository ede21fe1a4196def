// Builds ".gui" layout file bytes for the tests.
#include "support/layout_writer.h"

#include <cstring>

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutI32(std::string& out, int32_t v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(out, u);
}

void PutF32(std::string& out, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(out, u);
}

TestPicture SolidPicture(uint32_t w, uint32_t h, unsigned char r, unsigned char g, unsigned char b,
                         unsigned char a) {
  TestPicture p{w, h, {}};
  for (uint32_t i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
  return p;
}

void PutPicture(std::string& out, const TestPicture& p, const std::string& name) {
  PutU32(out, p.width);
  PutU32(out, p.height);
  out.append(reinterpret_cast<const char*>(p.rgba.data()), p.rgba.size());
  std::string padded = name;
  padded.resize(260, '\0');
  out += padded;
}

void PutButton(std::string& out, const TestButton& b) {
  PutI32(out, b.icon);
  PutF32(out, b.x);
  PutF32(out, b.y);
  PutF32(out, b.half_width);
  PutF32(out, b.half_height);
  out.push_back(char(b.hidden));
}

std::string LayoutBytes(const std::vector<TestPicture>& pictures, int32_t background,
                        const std::vector<TestButton>& buttons) {
  std::string out;
  PutI32(out, int32_t(pictures.size()));
  for (const TestPicture& p : pictures) PutPicture(out, p);
  PutI32(out, background);
  PutI32(out, int32_t(buttons.size()));
  for (const TestButton& b : buttons) PutButton(out, b);
  return out;
}
