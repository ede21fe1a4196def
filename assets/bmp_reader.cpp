// The bitmap reader: the whole file is read into memory, checked against its header, then decoded.
#include "assets/bmp_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "assets/little_endian.h"

namespace {

constexpr std::size_t kHeaderBytes = 54;  // file header and information header, read as one block
constexpr std::size_t kPaletteOffset = 54;

}  // namespace

BMPClass::BMPClass() : width(0), height(0), pixels(nullptr) {}

BMPClass::~BMPClass() { delete[] pixels; }

unsigned char* BMPClass::pixel(int x, int y, int c) {
  std::size_t index = (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) * 3u +
                      static_cast<std::size_t>(c);
  return pixels + index;
}

void BMPClass::allocateMem() {
  delete[] pixels;
  pixels = nullptr;
  std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  std::size_t h = height > 0 ? static_cast<std::size_t>(height) : 0;
  pixels = new (std::nothrow) unsigned char[w * h * 3]();  // null when the memory is not there
}

char BMPDecode(const unsigned char* file, std::size_t size, BMPClass& bmp) {
  if (!file || size < 2 || file[0] != 'B' || file[1] != 'M') {
    return 'b';
  }
  if (size < kHeaderBytes) {
    return 'f';
  }
  std::uint64_t data_offset = GetLE32(file + 10);
  std::int64_t width = GetLE32Signed(file + 18);
  std::int64_t height = GetLE32Signed(file + 22);
  int bits = file[28];
  std::size_t palette_entries = 0;
  switch (bits) {
    case 1: palette_entries = 2; break;
    case 4: palette_entries = 16; break;
    case 8: palette_entries = 256; break;
    case 24: palette_entries = 0; break;
    default: return 'u';
  }
  // A negative height marks a picture stored top row first; its rows are kept in file order.
  std::int64_t rows = height < 0 ? -height : height;
  if (width < 0) {
    return 'u';
  }
  if (kPaletteOffset + palette_entries * 4 > size) {
    return 'f';
  }
  // Each row of the file is padded to a multiple of 4 bytes; the last row need not carry its padding.
  std::uint64_t row_bytes = (static_cast<std::uint64_t>(width) * bits + 7) / 8;
  std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (width > 0 && rows > 0) {
    std::uint64_t needed = data_offset + stride * static_cast<std::uint64_t>(rows - 1) + row_bytes;
    if (needed > size) {
      return 'f';
    }
  }
  if (rows > INT32_MAX) {
    return 'u';  // only a picture without columns gets here: its height does not fit the field
  }
  // Everything checked: the picture is decoded into a block of its own, which then replaces the
  // caller's, so a picture that cannot be held leaves the caller's as it was.
  BMPClass decoded;
  decoded.width = static_cast<int>(width);
  decoded.height = static_cast<int>(rows);
  decoded.allocateMem();
  if (!decoded.pixels) {
    return 'f';
  }
  std::swap(bmp.width, decoded.width);
  std::swap(bmp.height, decoded.height);
  std::swap(bmp.pixels, decoded.pixels);
  if (width == 0 || rows == 0) {
    return 0;
  }
  const unsigned char* palette = file + kPaletteOffset;
  const std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(rows); ++y) {
    const unsigned char* row = file + data_offset + stride * y;
    unsigned char* out = bmp.pixels + y * w * 3;
    for (std::size_t x = 0; x < w; ++x, out += 3) {
      if (bits == 24) {
        out[0] = row[x * 3 + 2];
        out[1] = row[x * 3 + 1];
        out[2] = row[x * 3];
        continue;
      }
      unsigned index = 0;
      if (bits == 8) {
        index = row[x];
      } else if (bits == 4) {
        index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0f;
      } else {
        index = (row[x / 8] >> (7 - x % 8)) & 1u;
      }
      const unsigned char* entry = palette + index * 4;  // blue, green, red, unused
      out[0] = entry[2];
      out[1] = entry[1];
      out[2] = entry[0];
    }
  }
  return 0;
}

char BMPLoad(std::string file_name, BMPClass& bmp) {
  std::FILE* f = std::fopen(file_name.c_str(), "rb");
  if (!f) {
    return 'o';
  }
  // Read in chunks as the bytes arrive: the memory used is what the file really holds.
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    return 'f';
  }
  return BMPDecode(bytes.data(), bytes.size(), bmp);
}

char BMPLoad(std::string file_name) {
  BMPClass scratch;
  return BMPLoad(file_name, scratch);
}

std::string TranslateBMPError(char error) {
  switch (error) {
    case 0: return "No errors detected";
    case 'b': return "This file is not a bitmap, specifically it doesn't start 'BM'";
    case 'f': return "ferror said we had an error. This error seems to not always mean anything, try ignoring it";
    case 'i': return "sizeof(int)!=4 quite a lot of rewriting probably needs to be done on the code";
    case 'o': return "Failed to open the file, suspect it doesn't exist";
    case 'u': return "Unknown bmp format, ie not 24bit, 256,16 or 2 colour";
    default: return "Not a valid error code";
  }
}
