// The built font picture: its header, where each glyph sits in its cell, and text drawn with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "content/content_tools.h"
#include "draw/gl_state.h"
#include "draw/text.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

namespace {

struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;  // cell pixels, rows from the top
  bool any() const { return right >= 0; }
};

class FontFile : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = ReadBytes(DataDir() + "/font");
    ASSERT_TRUE(ParseFont(reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size(), font_));
    cell_w_ = font_.width / 16;
    cell_h_ = font_.height / 16;
  }
  // The ink of the cell of glyph code c: column c mod 16, row c div 16 from the top.
  Ink InkOf(int code) const {
    Ink ink;
    const int col = code % 16, row = code / 16;
    for (int y = 0; y < cell_h_; ++y) {
      const int file_row = font_.height - 1 - (row * cell_h_ + y);  // the file starts at the bottom
      for (int x = 0; x < cell_w_; ++x) {
        const unsigned char* p = font_.pixels + (size_t(file_row) * font_.width + col * cell_w_ + x) * 4;
        if (p[3] == 0) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  }
  std::string bytes_;
  FontPicture font_;
  int cell_w_ = 0, cell_h_ = 0;
};

TEST_F(FontFile, HeaderMatchesTheFileAndTheGrid) {
  EXPECT_EQ(bytes_.size(), 8 + size_t(font_.width) * font_.height * 4);
  EXPECT_EQ(font_.width % 16, 0);
  EXPECT_EQ(font_.height % 16, 0);
  EXPECT_GE(cell_h_, 16) << "cells too small to read";
}

TEST_F(FontFile, EveryGlyphSitsCentredInTheMiddleHalfOfItsCell) {
  for (int c = '!'; c <= '~'; ++c) {
    SCOPED_TRACE(std::string(1, char(c)));
    Ink ink = InkOf(c - 32);
    ASSERT_TRUE(ink.any());
    // The middle half with a pixel to spare at each side: the next letter's ink starts only
    // 0.025 x size after this half ends.
    EXPECT_GT(ink.left, cell_w_ / 4);
    EXPECT_LT(ink.right, cell_w_ * 3 / 4 - 1);
    EXPECT_LE(std::abs(ink.left - (cell_w_ - 1 - ink.right)), 1) << "not centred";
    EXPECT_GE(ink.top, 1) << "touches the cell above";
    EXPECT_LE(ink.bottom, cell_h_ - 2) << "touches the cell below";
  }
  EXPECT_FALSE(InkOf(0).any()) << "the space has ink";
  for (int c = 95; c < 256; ++c) EXPECT_FALSE(InkOf(c).any()) << "code " << c << " has ink";
}

TEST_F(FontFile, GlyphsShareOneBaselineAndReadTall) {
  const int baseline = InkOf('H' - 32).bottom;
  for (char c : std::string("AEHIMTxzaemno1234567890")) {
    EXPECT_NEAR(InkOf(c - 32).bottom, baseline, 1) << c;
  }
  EXPECT_GT(InkOf('g' - 32).bottom, baseline) << "descenders go below the baseline";
  const Ink h = InkOf('H' - 32);
  EXPECT_GE(h.bottom - h.top + 1, cell_h_ / 2) << "capitals fill too little of the cell";
}

TEST_F(FontFile, LowerCaseLettersFillMostOfTheAdvance) {
  // The text routine advances 1.025 / 2 of a cell per letter: letters much narrower than that
  // read as spaced-out single letters.
  const double advance = cell_w_ * 1.025 / 2;
  for (char c : std::string("abdehknopqu")) {
    const Ink ink = InkOf(c - 32);
    EXPECT_GE(ink.right - ink.left + 1, 0.7 * advance) << c << " leaves too wide a gap";
  }
  // Narrow letters stay narrow (centred by the test above) rather than being stretched.
  EXPECT_LT(InkOf('i' - 32).right - InkOf('i' - 32).left + 1, 0.5 * advance);
}

TEST(ContentFont, TextReadsEvenlySpacedOnAWideScreen) {
  RequireGLContext();
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(DataDir().c_str()), 0);
  CreateFontTexture();
  ASSERT_EQ(chdir(cwd), 0);
  // 16:9, as a player's full screen: a unit is 2 px wide and 1.125 px tall.
  ResizeTestWindow(1024, 576);
  GLState::ClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::Color(1, 1, 1, 1);
  // Size 32: a letter advances 32.8 units (65.6 px); the cells reach up to 72 px. An "n" of
  // normal text covers about four fifths of its advance; the limits below leave room for the
  // filtered edges (the old atlas, drawn at normal proportions, showed half ink, half gap).
  glPrintText(10, 0, 32, false, "nnnn");
  // Across the middle of the letters' x-height (found as the row with the most ink), each "n"
  // shows as its two stems; its ink spans from its left stem to its right one.
  int best_row = -1, best_count = 0;
  for (int y = 4; y < 72; y += 2) {
    int count = 0;
    for (int x = 20; x < 300; x += 2) count += ReadTestPixel(x, y).r > 128;
    if (count > best_count) best_count = count, best_row = y;
  }
  ASSERT_GT(best_row, 0) << "no ink drawn";
  // Letter k's cell starts at 10 + 32.8 k units; its ink belongs in the middle half, which starts
  // 16 units in: the slot from there to where the next letter's half starts holds only letter k.
  std::vector<std::pair<int, int>> spans;  // first and last inked pixel of each letter
  for (int k = 0; k < 4; ++k) {
    const int x0 = int((10 + 16 + k * 32.8) * 2), x1 = int((10 + 16 + (k + 1) * 32.8) * 2);
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x) {
      if (ReadTestPixel(x, best_row).r <= 128) continue;
      if (first < 0) first = x;
      last = x;
    }
    ASSERT_GE(first, 0) << "letter " << k << " has no ink";
    spans.push_back({first, last});
  }
  const double advance_px = 32.8 * 2;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GE(spans[k].second - spans[k].first + 1, 0.62 * advance_px) << "letters read spaced out";
    if (k == 0) continue;
    const int gap = spans[k].first - spans[k - 1].second - 1;
    EXPECT_GT(gap, 0) << "letters touch";
    EXPECT_LE(gap, 0.38 * advance_px) << "gap between letters too wide";
    EXPECT_NEAR(spans[k].first - spans[k - 1].first, advance_px, 2.0) << "uneven spacing";
  }
  ResizeTestWindow(512, 512);
}

TEST(ContentFont, TextDrawsTheRightGlyphInTheMiddleOfItsSquare) {
  RequireGLContext();
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(DataDir().c_str()), 0);
  CreateFontTexture();
  ASSERT_EQ(chdir(cwd), 0);
  GLState::ClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::Color(1, 1, 1, 1);
  // "I" at size 128: its square covers window pixels 0..255 both ways; the glyph, a single bar,
  // belongs in the middle half (64..191), crossing the middle row.
  glPrintText(0, 0, 128, false, "I");
  int inked_middle = 0, inked_outside = 0;
  for (int x = 0; x < 256; ++x) {
    bool ink = ReadTestPixel(x, 128).r > 128;
    if (x >= 64 && x < 192) inked_middle += ink;
    else inked_outside += ink;
  }
  EXPECT_GT(inked_middle, 8);
  EXPECT_EQ(inked_outside, 0);
  // "_" has its bar low in the cell: the middle of its square stays clear.
  glClear(GL_COLOR_BUFFER_BIT);
  glPrintText(0, 0, 128, false, "_");
  EXPECT_LT(ReadTestPixel(128, 128).r, 64) << "'_' drawn with ink at mid height";
}

}  // namespace
