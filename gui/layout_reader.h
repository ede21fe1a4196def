// The ".gui" layout file read into memory, without touching OpenGL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct LayoutPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  const unsigned char* pixels = nullptr;  // width * height * 4 bytes inside the parsed buffer
};

struct LayoutButton {
  int32_t icon = 0;  // index of an embedded picture
  float x = 0, y = 0, half_width = 0, half_height = 0;
  bool hidden = false;
};

struct LayoutData {
  std::vector<LayoutPicture> pictures;
  bool has_background = false;  // the background index was in the file
  int32_t background = 0;
  std::vector<LayoutButton> buttons;
};

// Reads a whole layout file held in memory. Returns false when the bytes end before what the
// counts promise; `out` then holds every picture and button that was complete.
// The pictures point into `data`, which must outlive them.
bool ParseLayout(const unsigned char* data, size_t size, LayoutData& out);
