// Fuzzes the ".gui" layout reader: any bytes must parse without reading outside them.
#include <cstddef>
#include <cstdint>

#include "gui/layout_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LayoutData layout;
  ParseLayout(data, size, layout);
  // Touch the first and last byte of every picture, as the upload would read them.
  volatile unsigned sum = 0;
  for (const LayoutPicture& p : layout.pictures) {
    const size_t bytes = size_t(p.width) * p.height * 4;
    if (bytes) sum = sum + p.pixels[0] + p.pixels[bytes - 1];
  }
  for (const LayoutButton& b : layout.buttons) sum = sum + unsigned(b.icon) + (b.hidden ? 1u : 0u);
  return 0;
}
