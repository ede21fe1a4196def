// Builds the game's font picture "font": printable ASCII from a TrueType face in a 16 x 16 grid.
//
// usage: tarrowby_font FONT.ttf OUT [CELL_PX]
// Code c = byte - 32 sits in column c mod 16 and row c div 16 counted from the top. The text
// routine draws each cell 2 x size wide but advances only 1.025 x size, so every glyph is drawn
// into the middle half of its cell, squeezed sideways so that it reads at normal proportions on a
// 16:9 screen, where a layout unit is 3.75 px wide and 2.11 px tall; the few glyphs too wide for
// that half are narrowed a little more. White glyphs, coverage in
// alpha; the file is int32 width, int32 height, then RGBA rows with the bottom row first.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/common/picture.h"

namespace {

constexpr int kGrid = 16;
constexpr int kFirst = 32, kLast = 126;  // printable ASCII (127 is a control code: left empty)
// A layout unit on a 16:9 screen is 2.11 / 3.75 as tall as it is wide.
constexpr double kSqueeze = (1080.0 / 512.0) / (1920.0 / 512.0);

struct Metrics {
  int max_top = 0, max_below = 0;  // ink above and below the baseline, pixels
};

bool Measure(FT_Face face, Metrics& m) {
  m = Metrics{};
  for (int ch = kFirst; ch <= kLast; ++ch) {
    if (FT_Load_Char(face, FT_ULong(ch), FT_LOAD_RENDER)) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.width == 0 || bm.rows == 0) continue;
    m.max_top = std::max(m.max_top, face->glyph->bitmap_top);
    m.max_below = std::max(m.max_below, int(bm.rows) - face->glyph->bitmap_top);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s FONT.ttf OUT [CELL_PX]\n", argv[0]);
    return 2;
  }
  const int cell = argc == 4 ? std::atoi(argv[3]) : 32;
  if (cell < 8 || cell > 256) {
    std::fprintf(stderr, "font: cell size %s outside 8..256\n", argv[3]);
    return 2;
  }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library)) {
    std::fprintf(stderr, "font: FreeType does not start\n");
    return 1;
  }
  if (FT_New_Face(library, argv[1], 0, &face)) {
    std::fprintf(stderr, "font: cannot read the font %s\n", argv[1]);
    FT_Done_FreeType(library);
    return 1;
  }
  // Room inside a cell: the middle half across, the whole height less a pixel at each edge, so
  // the linear filter never picks up a neighbouring cell.
  const int room_w = cell / 2 - 1, room_h = cell - 2;
  // The height: as large as lets the tallest ink range of all glyphs fit, at normal proportions.
  double em_v = room_h, em_h = em_v * kSqueeze;
  Metrics m;
  for (int round = 0; round < 8; ++round) {
    FT_Set_Char_Size(face, FT_F26Dot6(em_h * 64), FT_F26Dot6(em_v * 64), 72, 72);
    if (!Measure(face, m)) {
      std::fprintf(stderr, "font: %s lacks printable ASCII glyphs\n", argv[1]);
      return 1;
    }
    if (m.max_top + m.max_below <= room_h) break;
    em_v *= double(room_h) / (m.max_top + m.max_below) * 0.98;
    em_h = em_v * kSqueeze;
  }
  if (m.max_top + m.max_below > room_h || m.max_top <= 0) {
    std::fprintf(stderr, "font: glyphs of %s do not fit a %d px cell\n", argv[1], cell);
    return 1;
  }
  // One baseline for every glyph, the tallest ink range centred in the cell's height.
  const int baseline_from_top = 1 + (room_h - (m.max_top + m.max_below)) / 2 + m.max_top;

  Picture atlas;
  atlas.width = atlas.height = cell * kGrid;
  atlas.rgba.assign(size_t(atlas.width) * atlas.height * 4, 255);
  for (size_t i = 3; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = 0;  // white, clear
  for (int ch = kFirst; ch <= kLast; ++ch) {
    // Only a glyph too wide for the middle half (W, M, @ ...) is narrowed, and only as much as
    // it needs; every other glyph keeps its normal proportions.
    double glyph_em_h = em_h;
    FT_Set_Char_Size(face, FT_F26Dot6(glyph_em_h * 64), FT_F26Dot6(em_v * 64), 72, 72);
    if (FT_Load_Char(face, FT_ULong(ch), FT_LOAD_RENDER)) return 1;
    for (int round = 0; round < 8 && int(face->glyph->bitmap.width) > room_w; ++round) {
      glyph_em_h *= double(room_w) / face->glyph->bitmap.width * 0.98;
      FT_Set_Char_Size(face, FT_F26Dot6(glyph_em_h * 64), FT_F26Dot6(em_v * 64), 72, 72);
      if (FT_Load_Char(face, FT_ULong(ch), FT_LOAD_RENDER)) return 1;
    }
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    if (bm.width == 0 || bm.rows == 0) continue;
    const unsigned pitch = unsigned(bm.pitch < 0 ? -bm.pitch : bm.pitch);
    // Centre the ink itself: a rendered bitmap may carry empty columns at its sides.
    int first = int(bm.width), last = -1;
    for (unsigned y = 0; y < bm.rows; ++y) {
      for (unsigned x = 0; x < bm.width; ++x) {
        if (bm.buffer[y * pitch + x] == 0) continue;
        first = std::min(first, int(x));
        last = std::max(last, int(x));
      }
    }
    if (last < 0) continue;
    const int code = ch - kFirst, col = code % kGrid, row = code / kGrid;
    const int left = (cell - (last - first + 1)) / 2 - first;
    const int top = baseline_from_top - g->bitmap_top;
    if (last - first + 1 > room_w || top < 1 || top + int(bm.rows) > cell - 1) {
      std::fprintf(stderr, "font: glyph '%c' of %s does not fit its cell\n", ch, argv[1]);
      return 1;
    }
    for (unsigned y = 0; y < bm.rows; ++y) {
      for (unsigned x = unsigned(first); x <= unsigned(last); ++x) {
        const size_t ax = size_t(col * cell + left) + x, ay = size_t(row * cell + top) + y;
        atlas.rgba[(ay * size_t(atlas.width) + ax) * 4 + 3] = bm.buffer[y * pitch + x];
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  std::vector<std::uint8_t> out;
  PutI32(out, atlas.width);
  PutI32(out, atlas.height);
  std::vector<std::uint8_t> rows = BottomUpRows(atlas);
  out.insert(out.end(), rows.begin(), rows.end());
  if (!WriteFile(argv[2], out)) {
    std::fprintf(stderr, "font: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
