// tarrowby_icon OUT DRAWING...: the window's icon file "icon" from the game's icon drawings.
//
// For each drawing, in the order given, little-endian 32-bit words: its width, its height, then
// its pixels as 0xAARRGGBB (straight alpha), rows top to bottom: the layout of X's _NET_WM_ICON,
// which the game hands on as it is (app/window_icon.h reads it).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/picture.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tarrowby_icon OUT DRAWING...\n");
    return 2;
  }
  std::vector<std::uint8_t> out;
  for (int i = 2; i < argc; ++i) {
    Picture picture;
    std::string error;
    if (!LoadPicture(argv[i], picture, error)) {
      std::fprintf(stderr, "tarrowby_icon: %s: %s\n", argv[i], error.c_str());
      return 1;
    }
    PutU32(out, static_cast<std::uint32_t>(picture.width));
    PutU32(out, static_cast<std::uint32_t>(picture.height));
    for (std::size_t p = 0; p + 3 < picture.rgba.size(); p += 4) {
      const std::uint8_t* c = &picture.rgba[p];
      PutU32(out, std::uint32_t(c[3]) << 24 | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2]);
    }
  }
  if (!WriteFile(argv[1], out)) {
    std::fprintf(stderr, "tarrowby_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
