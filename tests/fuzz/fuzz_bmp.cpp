// Fuzzes the bitmap decoder on whole files held in memory.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  BMPClass bmp;
  char code = BMPDecode(data, size, bmp);
  if (code == 0) {
    if (bmp.width < 0 || bmp.height < 0 || !bmp.pixels) {
      std::abort();
    }
    // The whole block is copied, so a block shorter than its size shows under the address sanitizer.
    size_t bytes = size_t(bmp.width) * size_t(bmp.height) * 3;
    std::vector<unsigned char> copy(bmp.pixels, bmp.pixels + bytes);
  } else if (code != 'b' && code != 'f' && code != 'u') {
    std::abort();
  } else if (bmp.pixels != nullptr) {
    std::abort();  // a refused file leaves the picture as it was
  }
  std::string text = TranslateBMPError(code);
  if (text.empty()) {
    std::abort();
  }
  return 0;
}
