// Builds ".gui" layout file bytes for the tests: pictures, a background index and buttons, and the
// whole in-game layout the world and game fixtures play on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestPicture {
  uint32_t width;
  uint32_t height;
  std::vector<unsigned char> rgba;  // width * height * 4 bytes, bottom row first
};

struct TestButton {
  int32_t icon;
  float x, y, half_width, half_height;
  unsigned char hidden;
};

// Little-endian fields, as the layout and font files hold them.
void PutU32(std::string& out, uint32_t v);
void PutI32(std::string& out, int32_t v);
void PutF32(std::string& out, float v);

// A picture of one colour.
TestPicture SolidPicture(uint32_t w, uint32_t h, unsigned char r, unsigned char g, unsigned char b,
                         unsigned char a = 255);

void PutPicture(std::string& out, const TestPicture& p, const std::string& name = "pic");
void PutButton(std::string& out, const TestButton& b);

// A whole well-formed layout file.
std::string LayoutBytes(const std::vector<TestPicture>& pictures, int32_t background,
                        const std::vector<TestButton>& buttons);

// The whole in-game layout "interface.gui", 121 buttons, shared by the world and game fixtures:
// the holes spread along the bottom (hole i centred at x = HoleButtonX(i) = 40 + 72 i), the tool
// buttons 108, 109, 110 at (30, 480), (70, 480), (110, 480) and the other screen buttons beside them.
void WriteInterfaceLayout(const std::string& path);

// x of hole i's picture button in the layout above.
float HoleButtonX(int i);
