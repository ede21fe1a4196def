// The bitmap reader: well-formed pictures of every depth, and every malformed file it must refuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/bmp_reader.h"
#include "pack_writer.h"
#include "support/test_paths.h"

namespace {

// The colour table of the test pictures: entry i is blue 10 + i, green 100 + i, red 200 - i.
std::string Palette(int entries) {
  // The char casts wrap past 255, so entry 255 is stored as blue 9, green 99, red 201; Entry()
  // masks with 0xff to expect the same values.
  std::string table;
  for (int i = 0; i < entries; ++i) {
    table += static_cast<char>(10 + i);
    table += static_cast<char>(100 + i);
    table += static_cast<char>(200 - i);
    table += '\0';
  }
  return table;
}

// A bitmap file: 54-byte header, then the colour table, then the rows exactly as given.
std::string BitmapFile(int bits, std::int32_t width, std::int32_t height, const std::string& rows,
                       int palette_entries = -1) {
  // A negative count asks for the full table: 256 entries at 8 bits, 2 at 1 bit, none above 8
  // bits. A count given by the caller can make the table too short for the depth.
  if (palette_entries < 0) {
    palette_entries = bits <= 8 ? 1 << bits : 0;
  }
  std::string table = Palette(palette_entries);
  // Each table entry takes 4 bytes, so a full 8-bit table puts the rows at 54 + 1024 = 1078.
  std::uint32_t data_offset = static_cast<std::uint32_t>(54 + table.size());
  // The colour count near the header's end stays 0, which means a full table for the depth, even
  // when palette_entries wrote fewer. A height below 0 is stored in two's complement and marks a
  // top-down picture.
  std::string file = "BM" + LE32(static_cast<std::uint32_t>(data_offset + rows.size())) + LE32(0) +
                     LE32(data_offset) + LE32(40) + LE32(static_cast<std::uint32_t>(width)) +
                     LE32(static_cast<std::uint32_t>(height)) + std::string("\x01\x00", 2) +
                     std::string(1, static_cast<char>(bits)) + std::string(1, '\0') + LE32(0) +
                     LE32(static_cast<std::uint32_t>(rows.size())) + LE32(2835) + LE32(2835) +
                     LE32(0) + LE32(0);
  return file + table + rows;
}

// Taking ints lets the lists hold values such as 0xee, which would be a narrowing error in a list
// of signed chars.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    s += static_cast<char>(v);
  }
  return s;
}

// The colour of table entry i, as red, green, blue.
std::vector<int> Entry(int i) { return {(200 - i) & 0xff, (100 + i) & 0xff, (10 + i) & 0xff}; }

// Reads the pixels as one tightly packed run of red, green, blue bytes, so row padding that
// slipped through would shift every later value. With a zero width the loop never touches the
// pixel pointer.
std::vector<int> Decoded(const BMPClass& bmp) {
  std::vector<int> out;
  for (int i = 0; i < bmp.width * bmp.height * 3; ++i) {
    out.push_back(bmp.pixels[i]);
  }
  return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

}  // namespace

TEST(BMP, WellFormedPicturesOfEveryDepth) {
  struct Case {
    const char* what;
    std::string file;
    int width, height;
    std::vector<int> rgb;  // rows in file order
  };
  // The filler byte 0xee must never reach the decoded colours. In the 1-bit case 0xa5 gives
  // entries 1 0 1 0 0 1 0 1 and only the top two bits of 0x7f count, 0 and 1; the other two bytes
  // pad the row to 4.
  const std::vector<Case> cases = {
      {"24-bit 2 x 1, unpadded last row", BitmapFile(24, 2, 1, Bytes({10, 20, 30, 40, 50, 60})), 2, 1,
       {30, 20, 10, 60, 50, 40}},
      {"24-bit 1 x 2, rows padded to 4 bytes",
       BitmapFile(24, 1, 2, Bytes({1, 2, 3, 0xee, 4, 5, 6, 0xee})), 1, 2, {3, 2, 1, 6, 5, 4}},
      {"24-bit top-down 1 x 2 keeps file order",
       BitmapFile(24, 1, -2, Bytes({1, 2, 3, 0xee, 4, 5, 6, 0xee})), 1, 2, {3, 2, 1, 6, 5, 4}},
      {"8-bit 3 x 2, padded rows",
       BitmapFile(8, 3, 2, Bytes({0, 1, 255, 0xee, 7, 8, 9, 0xee})), 3, 2,
       Join({Entry(0), Entry(1), Entry(255), Entry(7), Entry(8), Entry(9)})},
      {"4-bit 3 x 2, odd width", BitmapFile(4, 3, 2, Bytes({0x12, 0x3f, 0xee, 0xee, 0xab, 0xcf, 0xee, 0xee})), 3, 2,
       Join({Entry(1), Entry(2), Entry(3), Entry(10), Entry(11), Entry(12)})},
      {"1-bit 10 x 2, width not a multiple of 8",
       BitmapFile(1, 10, 2, Bytes({0xa5, 0x7f, 0xee, 0xee, 0x00, 0x80, 0xee, 0xee})), 10, 2,
       Join({Entry(1), Entry(0), Entry(1), Entry(0), Entry(0), Entry(1), Entry(0), Entry(1), Entry(0), Entry(1),
             Entry(0), Entry(0), Entry(0), Entry(0), Entry(0), Entry(0), Entry(0), Entry(0), Entry(1), Entry(0)})},
      {"zero width", BitmapFile(24, 0, 5, ""), 0, 5, {}},
  };
  std::string dir = ScratchDir("bmp_well_formed");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir + "/picture.bmp";
    ASSERT_TRUE(WriteTestFile(path, c.file));
    BMPClass bmp;
    ASSERT_EQ(BMPLoad(path, bmp), 0);
    EXPECT_EQ(bmp.width, c.width);
    EXPECT_EQ(bmp.height, c.height);
    EXPECT_EQ(Decoded(bmp), c.rgb);
    // The overload without a picture must accept the same file.
    EXPECT_EQ(BMPLoad(path), 0);
  }
}

TEST(BMP, PixelAddressesRowsAfterColumns) {
  BMPClass bmp;
  // Each row is 6 colour bytes and 2 of padding. In the packed result pixel(1, 1, 0) is byte (1 *
  // 2 + 1) * 3 = 9, the red of the last pixel, stored last in its blue, green, red triple: 12.
  std::string file = BitmapFile(24, 2, 2, Bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}));
  ASSERT_EQ(BMPDecode(reinterpret_cast<const unsigned char*>(file.data()), file.size(), bmp), 0);
  EXPECT_EQ(*bmp.pixel(0, 0, 0), 3);
  EXPECT_EQ(*bmp.pixel(1, 0, 2), 4);
  EXPECT_EQ(*bmp.pixel(0, 1, 1), 8);
  EXPECT_EQ(*bmp.pixel(1, 1, 0), 12);
}

// Malformed files: the code, and a picture left exactly as it was.
TEST(BMP, MalformedFilesAreRefusedAndKeepThePicture) {
  // The last row leaves out its padding byte, so the file ends on its last pixel and cutting a
  // single byte already loses picture data.
  std::string good8 = BitmapFile(8, 3, 2, Bytes({0, 1, 2, 0, 3, 4, 5}));
  std::string bad_magic = good8;
  bad_magic[1] = 'A';
  // Bytes 10 to 13 hold the pixel data offset; this value is far past the end, and would be -16 if
  // read as a signed 32-bit number.
  std::string far_offset = good8;
  far_offset.replace(10, 4, LE32(0xfffffff0u));
  struct Case {
    const char* what;
    std::string file;
    char code;
  };
  // The huge sizes would overflow 32-bit row arithmetic, and INT32_MIN has no positive counterpart
  // in 32 bits. With no columns no row bytes can be missing, so that height is refused as 'u'
  // instead of 'f'. The cut top-down picture needs 4 + 4 + 2 bytes of rows and has 6.
  const std::vector<Case> cases = {
      {"empty file", "", 'b'},
      {"one byte", "B", 'b'},
      {"not BM", bad_magic, 'b'},
      {"header cut short", good8.substr(0, 40), 'f'},
      {"16-bit", BitmapFile(16, 1, 1, Bytes({1, 2, 0, 0})), 'u'},
      {"32-bit", BitmapFile(32, 1, 1, Bytes({1, 2, 3, 4})), 'u'},
      {"negative width", BitmapFile(24, -1, 1, Bytes({1, 2, 3, 0})), 'u'},
      {"colour table cut short", good8.substr(0, 54 + 1000), 'f'},
      {"1-bit colour table cut short", BitmapFile(1, 8, 1, "", 1), 'f'},
      {"last pixel missing", good8.substr(0, good8.size() - 1), 'f'},
      {"24-bit rows missing", BitmapFile(24, 2, 2, Bytes({1, 2, 3, 4, 5, 6})), 'f'},
      {"pixel data offset past the end", far_offset, 'f'},
      {"huge picture in a tiny file", BitmapFile(24, 0x7fffffff, 0x7fffffff, Bytes({1, 2, 3})), 'f'},
      {"lowest height in a tiny file", BitmapFile(1, 1, INT32_MIN, Bytes({0})), 'f'},
      {"no columns and the lowest height", BitmapFile(24, 0, INT32_MIN, ""), 'u'},
      {"top-down picture cut short", BitmapFile(4, 3, -3, Bytes({0x12, 0x30, 0, 0, 0x45, 0x60})), 'f'},
  };
  std::string keep = BitmapFile(24, 1, 1, Bytes({9, 8, 7}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BMPClass bmp;
    // A good picture is loaded first, so that a refused file has something to damage.
    ASSERT_EQ(BMPDecode(reinterpret_cast<const unsigned char*>(keep.data()), keep.size(), bmp), 0);
    unsigned char* block = bmp.pixels;
    EXPECT_EQ(BMPDecode(reinterpret_cast<const unsigned char*>(c.file.data()), c.file.size(), bmp), c.code);
    EXPECT_EQ(bmp.width, 1);
    EXPECT_EQ(bmp.height, 1);
    // The same address, with the same colours below, shows that the refusal neither replaced nor
    // overwrote the pixel block.
    EXPECT_EQ(bmp.pixels, block);
    EXPECT_EQ(Decoded(bmp), (std::vector<int>{7, 8, 9}));
  }
}

// Every truncated copy of a picture whose rows need no padding is refused.
TEST(BMP, TruncatedCopiesAreRefused) {
  // Four pixels of 3 bytes make 12 a row, already a multiple of 4. With padded rows, a copy
  // lacking only the last padding would still be a whole picture.
  std::string file = BitmapFile(24, 4, 2, std::string(24, '\x5a'));
  std::string path = ScratchDir("bmp_truncated") + "/cut.bmp";
  for (size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(WriteTestFile(path, file.substr(0, length)));
    BMPClass bmp;
    // Below 2 bytes the "BM" mark itself is incomplete, hence 'b'; from 2 to 77 bytes the mark is
    // there and the data runs out.
    EXPECT_EQ(BMPLoad(path, bmp), length < 2 ? 'b' : 'f');
    EXPECT_EQ(bmp.pixels, nullptr);
  }
}

TEST(BMP, MissingFileAndUnreadablePath) {
  std::string dir = ScratchDir("bmp_missing");
  // A file that cannot be opened has its own code, apart from one that opens and then fails to
  // read.
  EXPECT_EQ(BMPLoad(dir + "/absent.bmp"), 'o');
  BMPClass bmp;
  EXPECT_EQ(BMPLoad(dir, bmp), 'f');  // a folder opens but cannot be read
  EXPECT_EQ(bmp.pixels, nullptr);
}

TEST(BMP, ErrorTexts) {
  // The codes are case-sensitive: 'B' is unknown although 'b' is a code.
  const std::pair<char, const char*> texts[] = {
      {0, "No errors detected"},
      {'b', "This file is not a bitmap, specifically it doesn't start 'BM'"},
      {'f', "ferror said we had an error. This error seems to not always mean anything, try ignoring it"},
      {'i', "sizeof(int)!=4 quite a lot of rewriting probably needs to be done on the code"},
      {'o', "Failed to open the file, suspect it doesn't exist"},
      {'u', "Unknown bmp format, ie not 24bit, 256,16 or 2 colour"},
      {'x', "Not a valid error code"},
      {'B', "Not a valid error code"},
  };
  for (const auto& t : texts) {
    // The code is printed as a number because 0 has no visible character.
    EXPECT_EQ(TranslateBMPError(t.first), t.second) << "code " << static_cast<int>(t.first);
  }
}
