// Builds the game's font picture "font": printable ASCII from a TrueType face in a 16 x 16 grid.
//
// usage: tarrowby_font FONT.ttf OUT [CELL_PX]
// Code c = byte - 32 sits in column c mod 16 and row c div 16 counted from the top. The text
// routine draws each cell 2 x size wide and 2 x size tall but advances only 1.025 x size, so the
// text is monospaced and every glyph must stay inside the middle half of its cell. The glyphs are
// as tall as the cell allows and widened so that a typical lower-case letter fills about four
// fifths of the advance: the words then read evenly spaced on a 16:9 screen, where a layout unit is
// 3.75 px wide and 2.11 px tall, and at close to normal proportions at 4:3. Glyphs too wide for
// the middle half (m, w, M, W, @ ...) are narrowed just enough, narrow ones centred; all share one
// baseline. White glyphs, coverage in alpha; the file is int32 width, int32 height, then RGBA rows
// with the bottom row first.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/common/picture.h"

namespace {

constexpr int kGrid = 16;
constexpr int kFirst = 32, kLast = 126;  // printable ASCII (127 is a control code: left empty)
// The share of the advance the ink of a lower-case "n" covers; the rest is the gap between letters.
constexpr double kLowerFill = 0.78;
// The text routine's advance as a share of a cell's width (1.025 x size of 2 x size).
constexpr double kAdvance = 1.025 / 2.0;

// Ink of the glyph in the slot: its columns (first..last) in the rendered bitmap; false if none.
bool InkColumns(const FT_GlyphSlot g, int& first, int& last) {
  const FT_Bitmap& bm = g->bitmap;
  const unsigned pitch = unsigned(bm.pitch < 0 ? -bm.pitch : bm.pitch);
  first = int(bm.width);
  last = -1;
  for (unsigned y = 0; y < bm.rows; ++y) {
    for (unsigned x = 0; x < bm.width; ++x) {
      if (bm.buffer[y * pitch + x] == 0) continue;
      first = std::min(first, int(x));
      last = std::max(last, int(x));
    }
  }
  return last >= 0;
}

// How much heavier than the face the strokes are drawn, as shares of the em, across and up. The game
// shows its counters and prices at 7 to 8 px a line in a 640 x 480 window, a quarter of a cell's
// height or less, and samples the picture without averaging: a stroke thinner than four texels
// across or five up falls between the pixels and the letter breaks up. Bars (up) need the most.
constexpr double kBoldAcross = 0.035, kBoldUp = 0.075;

// Renders ch at em_h x em_v pixels, its outline made heavier first; false when FreeType cannot.
bool Render(FT_Face face, int ch, double em_h, double em_v) {
  if (FT_Set_Char_Size(face, FT_F26Dot6(em_h * 64), FT_F26Dot6(em_v * 64), 72, 72)) return false;
  if (FT_Load_Char(face, FT_ULong(ch), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return false;
  FT_GlyphSlot g = face->glyph;
  if (g->format == FT_GLYPH_FORMAT_OUTLINE &&
      FT_Outline_EmboldenXY(&g->outline, FT_Pos(kBoldAcross * em_h * 64), FT_Pos(kBoldUp * em_v * 64))) {
    return false;
  }
  return FT_Render_Glyph(g, FT_RENDER_MODE_LIGHT) == 0;
}

struct Metrics {
  int max_top = 0, max_below = 0;  // ink above and below the baseline, pixels
};

bool Measure(FT_Face face, double em_h, double em_v, Metrics& m) {
  m = Metrics{};
  for (int ch = kFirst; ch <= kLast; ++ch) {
    if (!Render(face, ch, em_h, em_v)) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.width == 0 || bm.rows == 0) continue;
    m.max_top = std::max(m.max_top, face->glyph->bitmap_top);
    m.max_below = std::max(m.max_below, int(bm.rows) - face->glyph->bitmap_top);
  }
  return true;
}

// The redrawing of heights, as a map from a height above the baseline in the rendered glyph to one
// in the cell (pixels, up positive): descenders kDescent as deep, the room between the lower-case
// height and the tallest glyph kAscent as tall, the lower-case height stretched to fill the rest of
// the room. Up() maps a rendered height into the cell, Down() back.
constexpr double kDescent = 0.8, kAscent = 0.8;

struct HeightMap {
  double x_height, x_cell;
  HeightMap(int x_top, int max_top, int max_below, int room)
      : x_height(x_top), x_cell(room - kDescent * max_below - kAscent * (max_top - x_top)) {}
  double Up(double h) const {
    if (h <= 0) return h * kDescent;
    if (h <= x_height) return h * x_cell / x_height;
    return x_cell + (h - x_height) * kAscent;
  }
  double Down(double h) const {
    if (h <= 0) return h / kDescent;
    if (h <= x_cell) return h * x_height / x_cell;
    return x_height + (h - x_cell) / kAscent;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s FONT.ttf OUT [CELL_PX]\n", argv[0]);
    return 2;
  }
  const int cell = argc == 4 ? std::atoi(argv[3]) : 32;
  if (cell < 16 || cell > 256) {
    std::fprintf(stderr, "font: cell size %s outside 16..256\n", argv[3]);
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
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "font: %s (%s, %d px cells)\n", what, argv[1], cell);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 1;
  };
  // Room for ink inside a cell: the middle half across less a small margin at each side, and the
  // whole height less one pixel at top and bottom, so neither the next letter nor the linear
  // filter ever reaches into a neighbour.
  const int margin = std::max(1, cell / 32);
  const int room_left = cell / 4 + margin, room_w = cell / 2 - 2 * margin, room_h = cell - 2;

  // The height: the largest (in steps of 1/16 px) that lets the tallest ink range of all glyphs
  // fit, found by halving the interval between a size that fits and one that does not.
  double fits = 0, too_big = 2.0 * room_h;
  Metrics m;
  while (too_big - fits > 1.0 / 16) {
    const double em = (fits + too_big) / 2;
    if (!Measure(face, em, em, m)) return fail("the face lacks printable ASCII glyphs");
    (m.max_top + m.max_below <= room_h && m.max_top > 0 ? fits : too_big) = em;
  }
  if (fits <= 0 || !Measure(face, fits, fits, m)) return fail("the glyphs do not fit");
  const double em_v = fits;
  double em_h = fits;
  // The width: a lower-case "n" fills kLowerFill of the advance.
  const double n_target = kLowerFill * kAdvance * cell;
  for (int round = 0; round < 8; ++round) {
    int first, last;
    if (!Render(face, 'n', em_h, em_v) || !InkColumns(face->glyph, first, last)) {
      return fail("the face has no \"n\"");
    }
    const double n_width = last - first + 1;
    if (std::abs(n_width - n_target) < 0.5) break;
    em_h *= n_target / n_width;
  }
  // Heights are redrawn for small text: descenders and the room above the lower-case letters are
  // shortened and the lower-case height grows by what that frees, together with any height the
  // tallest glyph left over; capitals and digits grow with it. One baseline for every glyph.
  int x_first, x_last;
  if (!Render(face, 'x', em_h, em_v) || !InkColumns(face->glyph, x_first, x_last)) {
    return fail("the face has no \"x\"");
  }
  const HeightMap heights(face->glyph->bitmap_top, m.max_top, m.max_below, room_h);
  const double baseline_from_top = 1 + heights.Up(m.max_top);

  Picture atlas;
  atlas.width = atlas.height = cell * kGrid;
  atlas.rgba.assign(size_t(atlas.width) * atlas.height * 4, 255);
  for (size_t i = 3; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = 0;  // white, clear
  for (int ch = kFirst + 1; ch <= kLast; ++ch) {
    // A glyph too wide for its room is narrowed (never shortened), only as much as it needs.
    double glyph_em_h = em_h;
    int first = 0, last = -1;
    if (!Render(face, ch, glyph_em_h, em_v)) return fail("FreeType cannot render a glyph");
    for (int round = 0; round < 12; ++round) {
      if (!InkColumns(face->glyph, first, last) || last - first + 1 <= room_w) break;
      glyph_em_h *= double(room_w) / (last - first + 1) * (round < 4 ? 0.995 : 0.97);
      if (!Render(face, ch, glyph_em_h, em_v)) return fail("FreeType cannot render a glyph");
    }
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    if (last < 0) continue;
    const unsigned pitch = unsigned(bm.pitch < 0 ? -bm.pitch : bm.pitch);
    const int ink_w = last - first + 1;
    const int code = ch - kFirst, col = code % kGrid, row = code / kGrid;
    const int left = room_left + (room_w - ink_w) / 2 - first;  // the ink centred in its room
    if (ink_w > room_w || g->bitmap_top > m.max_top || int(bm.rows) - g->bitmap_top > m.max_below) {
      std::fprintf(stderr, "font: glyph '%c' of %s does not fit its cell\n", ch, argv[1]);
      return fail("a glyph does not fit its cell");
    }
    // Each row of the cell takes the rendered row at its height before the redrawing, blended
    // linearly between the two rendered rows around it.
    auto coverage = [&](int y, unsigned x) {
      return y < 0 || y >= int(bm.rows) ? 0.0 : double(bm.buffer[unsigned(y) * pitch + x]);
    };
    for (int r = 1; r < cell - 1; ++r) {
      const double source = g->bitmap_top - heights.Down(baseline_from_top - (r + 0.5)) - 0.5;
      const int y0 = int(std::floor(source));
      const double fy = source - y0;
      for (unsigned x = unsigned(first); x <= unsigned(last); ++x) {
        const double a = (1 - fy) * coverage(y0, x) + fy * coverage(y0 + 1, x);
        const size_t ax = size_t(col * cell + left) + x, ay = size_t(row * cell + r);
        atlas.rgba[(ay * size_t(atlas.width) + ax) * 4 + 3] = std::uint8_t(std::lround(std::min(255.0, a)));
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
