// The layout file reader on well-formed, truncated and hostile files (no GL needed).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gui/layout_reader.h"
#include "support/layout_writer.h"

namespace {

// Builds layout files in memory with the writer helpers, hands them to the reader through one
// adapter, and compares the filled LayoutData with what the bytes should give. The expected return
// value is only half of each check: after a refusal the data must still hold the entries read
// before the bytes ran out. Each parse gets a new LayoutData, so nothing carries over between
// inputs. One good file serves both the round trip and the truncation test, whose offsets are
// worked out from its exact contents.
bool Parse(const std::string& bytes, LayoutData& out) {
  return ParseLayout(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
}

// The second picture gives a fifth value, its alpha. The background is picture 1. Icon 7 lies
// beyond the two pictures and one half height is negative, since the reader is expected to pass
// such values on unchanged.
std::string GoodFile() {
  return LayoutBytes({SolidPicture(2, 3, 10, 20, 30), SolidPicture(1, 1, 40, 50, 60, 70)}, 1,
                     {{0, 100.5f, 200.25f, 10, 20, 0}, {1, -5, 512, 0, -3, 1}, {7, 1, 2, 3, 4, 0}});
}

}  // namespace

TEST(LayoutReader, WellFormedFileRoundTrips) {
  const std::string bytes = GoodFile();
  LayoutData data;
  ASSERT_TRUE(Parse(bytes, data));
  ASSERT_EQ(data.pictures.size(), 2u);
  EXPECT_EQ(data.pictures[0].width, 2u);
  EXPECT_EQ(data.pictures[0].height, 3u);
  EXPECT_EQ(data.pictures[0].pixels[0], 10);
  // Pixels are four bytes each, so index 2 * 3 * 4 - 2 = 22 is the third channel of the last
  // pixel; checking it shows that the whole block was copied, not just its start.
  EXPECT_EQ(data.pictures[0].pixels[2 * 3 * 4 - 2], 30);
  EXPECT_EQ(data.pictures[1].pixels[3], 70);
  EXPECT_TRUE(data.has_background);
  EXPECT_EQ(data.background, 1);
  ASSERT_EQ(data.buttons.size(), 3u);
  EXPECT_EQ(data.buttons[0].x, 100.5f);
  EXPECT_EQ(data.buttons[0].y, 200.25f);
  EXPECT_EQ(data.buttons[0].half_width, 10.0f);
  EXPECT_EQ(data.buttons[0].half_height, 20.0f);
  EXPECT_FALSE(data.buttons[0].hidden);
  EXPECT_EQ(data.buttons[1].icon, 1);
  EXPECT_EQ(data.buttons[1].x, -5.0f);
  EXPECT_EQ(data.buttons[1].half_height, -3.0f);
  EXPECT_TRUE(data.buttons[1].hidden);
  EXPECT_EQ(data.buttons[2].icon, 7);
}

// Every prefix of a good file is refused and keeps only the entries that were complete.
TEST(LayoutReader, EveryTruncatedCopyIsRefusedAndKeepsWholeEntries) {
  const std::string bytes = GoodFile();
  // Count (4), width and height (8), then 24 bytes of pixels: picture 0 is complete at byte 36.
  // The 260 bytes that follow each picture are not needed for it to be kept.
  const size_t picture0_end = 4 + 8 + 2 * 3 * 4;      // pixels of picture 0 complete
  const size_t picture1_end = picture0_end + 260 + 8 + 4;
  // Picture 1 ends at 308; its 260 trailing bytes, the background and the button count bring the
  // first button to byte 576.
  const size_t buttons_start = picture1_end + 260 + 4 + 4;
  for (size_t n = 0; n < bytes.size(); ++n) {
    LayoutData data;
    ASSERT_FALSE(Parse(bytes.substr(0, n), data)) << n << " bytes";
    size_t pictures = n >= picture1_end ? 2 : n >= picture0_end ? 1 : 0;
    EXPECT_EQ(data.pictures.size(), pictures) << n << " bytes";
    EXPECT_EQ(data.has_background, n >= picture1_end + 260 + 4) << n << " bytes";
    // A button takes 21 bytes and a partial one is dropped: at n = 638, one byte short of the full
    // file, 62 / 21 leaves 2 buttons.
    size_t buttons = n >= buttons_start ? (n - buttons_start) / 21 : 0;
    EXPECT_EQ(data.buttons.size(), buttons) << n << " bytes";
  }
}

struct MalformedCase {
  const char* what;
  std::string bytes;
  bool ok;
  size_t pictures;
  bool has_background;
  size_t buttons;
};

TEST(LayoutReader, MalformedFiles) {
  auto header = [](int32_t count) { std::string s; PutI32(s, count); return s; };
  auto picture_head = [](uint32_t w, uint32_t h) {
    std::string s; PutU32(s, w); PutU32(s, h); return s;
  };
  std::string one_button;
  PutButton(one_button, {0, 1, 2, 3, 4, 0});
  std::string tail_no_buttons;  // background 0, button count 0
  PutI32(tail_no_buttons, 0);
  PutI32(tail_no_buttons, 0);
  std::string one_picture;
  PutPicture(one_picture, SolidPicture(1, 1, 1, 2, 3));

  // The count promises far more buttons than the two that follow, so both are kept and the file is
  // still refused.
  std::string huge_buttons = header(0);
  PutI32(huge_buttons, 0);
  PutI32(huge_buttons, 0x7FFFFFFF);
  huge_buttons += one_button + one_button;

  // A negative count ends the reading at once, and the 21 bytes left over do not make the file
  // fail.
  std::string negative_buttons = header(0);
  PutI32(negative_buttons, 0);
  PutI32(negative_buttons, -3);
  negative_buttons += one_button;

  // The sizes are picked for how they wrap. 0x80000000 squared times 4 is 2^64, which is 0 in 64
  // bits and would pass for an empty picture; 1 x 0x40000001 x 4 is 4 in 32 bits and would fit in
  // the 300 bytes supplied.
  const MalformedCase cases[] = {
      {"empty file", "", false, 0, false, 0},
      {"three bytes", "\x01\x00\x00", false, 0, false, 0},
      {"picture count with no picture", header(1), false, 0, false, 0},
      {"picture larger than the file", header(1) + picture_head(0x80000000u, 0x80000000u) +
                                           std::string(64, '\0'),
       false, 0, false, 0},
      {"width x height x 4 overflows", header(1) + picture_head(0xFFFFFFFFu, 0xFFFFFFFFu) +
                                           std::string(64, '\0'),
       false, 0, false, 0},
      {"height alone too large", header(1) + picture_head(1, 0x40000001u) + std::string(300, '\0'),
       false, 0, false, 0},
      {"absurd picture count", header(0x7FFFFFFF) + one_picture, false, 1, false, 0},
      {"negative picture count reads none", header(-5) + tail_no_buttons, true, 0, true, 0},
      {"zero-sized picture is kept", header(1) + picture_head(0, 7) + std::string(260, '\0') +
                                         tail_no_buttons,
       true, 1, true, 0},
      {"absurd button count", huge_buttons, false, 0, true, 2},
      {"negative button count reads none", negative_buttons, true, 0, true, 0},
  };
  for (const MalformedCase& c : cases) {
    LayoutData data;
    EXPECT_EQ(Parse(c.bytes, data), c.ok) << c.what;
    EXPECT_EQ(data.pictures.size(), c.pictures) << c.what;
    EXPECT_EQ(data.has_background, c.has_background) << c.what;
    EXPECT_EQ(data.buttons.size(), c.buttons) << c.what;
  }
}

// Only the lowest bit of the hidden byte counts.
TEST(LayoutReader, HiddenFlagUsesLowestBit) {
  const struct { unsigned char byte; bool hidden; } cases[] = {
      {0x00, false}, {0x01, true}, {0x02, false}, {0x03, true}, {0xFE, false}, {0xFF, true}};
  for (const auto& c : cases) {
    LayoutData data;
    ASSERT_TRUE(Parse(LayoutBytes({}, 0, {{0, 0, 0, 0, 0, c.byte}}), data));
    ASSERT_EQ(data.buttons.size(), 1u);
    EXPECT_EQ(data.buttons[0].hidden, c.hidden) << int(c.byte);
  }
}
