// Fuzzes the raw "font" file reader: any bytes must parse without reading outside them.
#include <cstddef>
#include <cstdint>

#include "draw/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FontPicture picture;
  if (ParseFont(data, size, picture)) {
    // Touch the first and last pixel byte, as the upload would read them.
    const size_t bytes = size_t(picture.width) * size_t(picture.height) * 4;
    volatile unsigned sum = picture.pixels[0] + picture.pixels[bytes - 1];
    (void)sum;
  }
  return 0;
}
