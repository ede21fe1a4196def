// Bitmap-font text: the font file, which cell each character uses and where its square lands.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "draw/gl_state.h"
#include "draw/text.h"
#include "support/gl_context.h"
#include "support/layout_writer.h"
#include "support/test_frame.h"
#include "support/test_paths.h"

namespace {

// A 64 x 64 font picture whose 16 x 16 cells (4 x 4 pixels) each have their own colour:
// red = column * 16 + 8, green = row * 16 + 8 (rows counted from the top), blue 200.
// The space cell (column 0, row 0) is transparent.
std::string CellFontFile() {
  std::string out;
  PutI32(out, 64);
  PutI32(out, 64);
  for (int py = 0; py < 64; ++py) {  // bottom row first
    for (int px = 0; px < 64; ++px) {
      const int column = px / 4;
      const int row = 15 - py / 4;
      const bool space = column == 0 && row == 0;
      out.push_back(char(column * 16 + 8));
      out.push_back(char(row * 16 + 8));
      out.push_back(char(200));
      out.push_back(char(space ? 0 : 255));
    }
  }
  return out;
}

// Writes `bytes` as "font" (or no file at all) in a fresh folder and builds the font texture there.
void LoadFont(const std::string& test_name, const std::string* bytes) {
  const std::string dir = ScratchDir(test_name);
  if (bytes) {
    ASSERT_TRUE(WriteTestFile(dir + "/font", *bytes));
  }
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  CreateFontTexture();
  ASSERT_EQ(chdir(previous), 0);
}

bool Drawn(int x, int y) {
  TestPixel p = ReadTestPixel(x, y);
  return p.r != 0 || p.g != 0 || p.b != 0;
}

}  // namespace

TEST(FontFile, ParsesOnlyWhatTheBytesHold) {
  auto file = [](int32_t w, int32_t h, size_t pixel_bytes) {
    std::string s;
    PutI32(s, w);
    PutI32(s, h);
    s.append(pixel_bytes, '\x7f');
    return s;
  };
  const struct { const char* what; std::string bytes; bool ok; } cases[] = {
      {"exact size", file(2, 3, 24), true},
      {"trailing bytes are ignored", file(2, 3, 30), true},
      {"one pixel byte short", file(2, 3, 23), false},
      {"header only", file(1, 1, 0), false},
      {"seven bytes", file(1, 1, 0).substr(0, 7), false},
      {"empty", "", false},
      {"zero width", file(0, 5, 40), false},
      {"negative height", file(4, -1, 40), false},
      {"both negative", file(-4, -4, 64), false},
      {"huge sizes", file(0x7FFFFFFF, 0x7FFFFFFF, 64), false},
      {"product overflows 32 bits", file(0x10000, 0x10000, 64), false},
  };
  for (const auto& c : cases) {
    FontPicture picture;
    const bool ok = ParseFont(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                              c.bytes.size(), picture);
    EXPECT_EQ(ok, c.ok) << c.what;
    if (ok) {
      EXPECT_EQ(picture.width, 2) << c.what;
      EXPECT_EQ(picture.height, 3) << c.what;
      EXPECT_EQ(picture.pixels, reinterpret_cast<const unsigned char*>(c.bytes.data()) + 8);
    } else {
      EXPECT_EQ(picture.width, 0) << c.what;
      EXPECT_EQ(picture.pixels, nullptr) << c.what;
    }
  }
}

// Every truncated copy of a good font file is refused; each is a heap block of exactly its length,
// so a read past it shows under the address sanitizer.
TEST(FontFile, EveryTruncatedCopyIsRefused) {
  std::string whole;
  PutI32(whole, 2);
  PutI32(whole, 3);
  for (int i = 0; i < 2 * 3 * 4; ++i) whole.push_back(char(i));
  for (size_t n = 0; n <= whole.size(); ++n) {
    std::vector<unsigned char> prefix(whole.begin(), whole.begin() + long(n));
    FontPicture picture;
    EXPECT_EQ(ParseFont(prefix.data(), prefix.size(), picture), n == whole.size()) << n << " bytes";
  }
}

TEST(FontTexture, HasTheFontFilesSizeAndLinearClampedFiltering) {
  StartFrame();
  const std::string bytes = CellFontFile();
  LoadFont("font_texture_params", &bytes);
  ASSERT_TRUE(glIsTexture(font));
  GLState::BindTexture(font);
  GLint v = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &v);
  EXPECT_EQ(v, 64);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &v);
  EXPECT_EQ(v, 64);
  const struct { GLenum name; GLint want; } params[] = {
      {GL_TEXTURE_WRAP_S, GL_CLAMP}, {GL_TEXTURE_WRAP_T, GL_CLAMP},
      {GL_TEXTURE_MIN_FILTER, GL_LINEAR}, {GL_TEXTURE_MAG_FILTER, GL_LINEAR}};
  for (const auto& p : params) {
    glGetTexParameteriv(GL_TEXTURE_2D, p.name, &v);
    EXPECT_EQ(v, p.want) << p.name;
  }
}

// Each character drawn alone, large, at (0, 0): the middle of its square shows its cell's colour.
TEST(FontGlyphs, EachCharacterUsesItsCell) {
  StartFrame();
  const std::string bytes = CellFontFile();
  LoadFont("font_glyph_cells", &bytes);
  const struct { int byte; int column, row; } cases[] = {
      {'A', 1, 2}, {'~', 14, 5}, {'!', 1, 0}, {'0', 0, 1}, {'o', 15, 4}, {127, 15, 5},
      {' ', -1, -1}, {'\t', -1, -1}, {200, -1, -1}, {1, -1, -1},  // these use the space
  };
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    glPrintText(0, 0, 64, false, "%c", c.byte);
    TestPixel p = ReadTestPixel(64, 64);
    if (c.column < 0) {
      EXPECT_EQ(p.r + p.g + p.b, 0) << "byte " << c.byte << " should draw the empty space";
    } else {
      EXPECT_EQ(p.r, c.column * 16 + 8) << "byte " << c.byte;
      EXPECT_EQ(p.g, c.row * 16 + 8) << "byte " << c.byte;
      EXPECT_EQ(p.b, 200) << "byte " << c.byte;
    }
  }
  EXPECT_EQ(ConvertCharToGlASCII('A'), 33);
  EXPECT_EQ(ConvertCharToGlASCII('\t'), -23);
  EXPECT_EQ(ConvertCharToGlASCII(char(200)), -88);
}

// A font whose "A" cell is red on its left, green on its right, and has blue in its upper half:
// the glyph shows neither mirrored left to right nor upside down.
TEST(FontGlyphs, AGlyphIsDrawnTheRightWayRoundAndUp) {
  StartFrame();
  std::string bytes;
  PutI32(bytes, 128);  // cells of 8 x 8 pixels
  PutI32(bytes, 128);
  for (int py = 0; py < 128; ++py) {  // bottom row first
    for (int px = 0; px < 128; ++px) {
      const bool in_a = px / 8 == 1 && 15 - py / 8 == 2;  // column 1, row 2 from the top
      const bool left = px % 8 < 4, upper = py % 8 >= 4;
      bytes.push_back(char(in_a && left ? 255 : 0));
      bytes.push_back(char(in_a && !left ? 255 : 0));
      bytes.push_back(char(in_a && upper ? 255 : 0));
      bytes.push_back(char(in_a ? 255 : 0));
    }
  }
  LoadFont("font_glyph_orientation", &bytes);
  glPrintText(0, 0, 64, false, "A");  // one square from (0, 0) to (128, 128)
  const struct { int x, y, r, g, b; } quarters[] = {
      {32, 32, 255, 0, 0}, {96, 32, 0, 255, 0}, {32, 96, 255, 0, 255}, {96, 96, 0, 255, 255}};
  for (const auto& q : quarters) {
    const TestPixel p = ReadTestPixel(q.x, q.y);
    EXPECT_EQ(p.r, q.r) << q.x << ", " << q.y;
    EXPECT_EQ(p.g, q.g) << q.x << ", " << q.y;
    EXPECT_EQ(p.b, q.b) << q.x << ", " << q.y;
  }
}

// Squares are 2 x size wide, start at x and advance by 1.025 x size; centring moves the start left
// by half the advance of the whole text.
TEST(FontGlyphs, TextLandsWhereExpected) {
  StartFrame();
  const std::string bytes = CellFontFile();
  LoadFont("font_glyph_place", &bytes);
  const struct {
    const char* text;
    float x, y, size;
    bool centred;
    int left, right, bottom, top;  // first and last covered pixel columns and rows
  } cases[] = {
      {"A", 0, 0, 8, false, 0, 15, 0, 15},
      {"AA", 100, 100, 10, false, 100, 129, 100, 119},      // ends at 100 + 10.25 + 20 = 130.25
      {"AAAA", 100, 200, 10, true, 80, 129, 200, 219},      // starts at 100 - 20.5 = 79.5
      {"AAAA", 100, 300, 10, false, 100, 150, 300, 319},    // 100 + 30.75 + 20 = 150.75
  };
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    glPrintText(c.x, c.y, c.size, c.centred, "%s", c.text);
    const int mid_y = (c.bottom + c.top) / 2;
    const int mid_x = (c.left + c.right) / 2;
    EXPECT_TRUE(Drawn(c.left, mid_y)) << c.text << " left at " << c.x;
    EXPECT_TRUE(Drawn(c.right, mid_y)) << c.text << " right at " << c.x;
    if (c.left >= 2) {
      EXPECT_FALSE(Drawn(c.left - 2, mid_y)) << c.text << " left at " << c.x;
    }
    EXPECT_FALSE(Drawn(c.right + 2, mid_y)) << c.text << " right at " << c.x;
    EXPECT_TRUE(Drawn(mid_x, c.bottom)) << c.text << " bottom";
    EXPECT_TRUE(Drawn(mid_x, c.top)) << c.text << " top";
    if (c.bottom >= 2) {
      EXPECT_FALSE(Drawn(mid_x, c.bottom - 2)) << c.text << " bottom";
    }
    EXPECT_FALSE(Drawn(mid_x, c.top + 2)) << c.text << " top";
  }
}

// The formatted text is cut to 255 characters: a 256th character is never drawn.
TEST(FontGlyphs, TextIsCutTo255Characters) {
  StartFrame();
  const std::string bytes = CellFontFile();
  LoadFont("font_glyph_cut", &bytes);
  const float size = 32;
  for (int index : {254, 255, 300}) {
    glClear(GL_COLOR_BUFFER_BIT);
    const std::string spaces(size_t(index), ' ');
    // Put character number `index` (from 0) at x = 100; the spaces before it draw nothing.
    float x = 100;
    for (int i = 0; i < index; ++i) x -= size * 1.025f;
    glPrintText(x, 0, size, false, "%sA", spaces.c_str());
    EXPECT_EQ(Drawn(100 + 50, 32), index < 255) << "character " << index;
  }
}

TEST(FontGlyphs, BadFontFileDrawsNothing) {
  StartFrame();
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  std::string too_wide;
  PutI32(too_wide, max_size + 1);
  PutI32(too_wide, 1);
  too_wide.append(size_t(max_size + 1) * 4, '\xff');
  const std::string good = CellFontFile();
  const std::string short_pixels = good.substr(0, good.size() - 1);
  const std::string header_only = good.substr(0, 8);
  const std::string half_header = good.substr(0, 4);
  std::string negative;
  PutI32(negative, -64);
  PutI32(negative, 64);
  negative += good.substr(8);
  const struct { const char* what; const std::string* bytes; } cases[] = {
      {"missing", nullptr}, {"half header", &half_header}, {"header only", &header_only},
      {"one byte short", &short_pixels}, {"negative width", &negative},
      {"wider than GL allows", &too_wide}, {"good file, as a control", &good}};
  for (const auto& c : cases) {
    LoadFont("font_bad_file", c.bytes);
    glClear(GL_COLOR_BUFFER_BIT);
    glPrintText(0, 0, 64, false, "A");
    EXPECT_EQ(Drawn(64, 64), c.bytes == &good) << c.what;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
  }
}

TEST(FontGlyphs, SetsAndRestoresDrawingState) {
  StartFrame();
  const std::string bytes = CellFontFile();
  LoadFont("font_state", &bytes);
  GLState::MatrixMode(GL_PROJECTION);
  GLState::Perspective(60, 1, 0.01, 9999);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::Translate(3, 4, 5);
  GLState::Enable(GL_BLEND);
  GLfloat projection_before[16], modelview_before[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection_before);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview_before);
  const char* no_format = nullptr;
  for (const char* text : {"", "AB", no_format}) {
    GLState::Enable(GL_BLEND);
    GLState::DepthMask(true);
    glPrintText(10, 10, 8, true, text);
    GLfloat projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_EQ(0, std::memcmp(projection, projection_before, sizeof projection)) << text;
    EXPECT_EQ(0, std::memcmp(modelview, modelview_before, sizeof modelview)) << text;
    GLint v = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &v);
    EXPECT_EQ(v, 1) << text;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &v);
    EXPECT_EQ(v, 1) << text;
    glGetIntegerv(GL_MATRIX_MODE, &v);
    EXPECT_EQ(v, GL_MODELVIEW) << text;
    GLboolean depth_mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
    EXPECT_EQ(depth_mask, GL_TRUE) << text;
    // A text, even an empty one, leaves blending off; a null format touches nothing.
    EXPECT_EQ(glIsEnabled(GL_BLEND), text == nullptr ? GL_TRUE : GL_FALSE) << text;
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The GLUT font helper draws at (x, y, -10) through the caller's projection.
TEST(GlutText, DrawsAtTheRasterPositionAndTurnsDepthTestBackOn) {
  StartFrame();
  GLState::MatrixMode(GL_PROJECTION);
  GLState::Perspective(60, 1, 0.01, 9999);
  GLState::MatrixMode(GL_MODELVIEW);
  glPrint(0, 0, "WWWW");
  bool any_right = false, any_left = false;
  for (int x = 256; x < 320; ++x) any_right = any_right || Drawn(x, 262);
  for (int x = 150; x < 250; ++x) any_left = any_left || Drawn(x, 262);
  EXPECT_TRUE(any_right);
  EXPECT_FALSE(any_left);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}
