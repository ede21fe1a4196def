// The window's icon file: read whole, within bounds, and parsed into _NET_WM_ICON's words.
#include "app/window_icon.h"

#include <cstdint>
#include <fstream>

#include "assets/little_endian.h"

const char kWindowIconFile[] = "icon";

namespace {
constexpr std::uint32_t kMaxEdge = 512;
constexpr int kMaxSizes = 8;
// Eight sizes of 512 x 512 at most, with their two words each: anything longer is not an icon.
constexpr std::size_t kMaxBytes = kMaxSizes * (2 + kMaxEdge * kMaxEdge) * 4;

std::uint32_t Word(const std::string& bytes, std::size_t at) {
  return GetLE32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}
}  // namespace

bool ParseWindowIcon(const std::string& bytes, std::vector<unsigned long>* words) {
  words->clear();
  if (bytes.empty() || bytes.size() % 4 != 0 || bytes.size() > kMaxBytes) return false;
  const std::size_t count = bytes.size() / 4;
  std::vector<unsigned long> out;
  out.reserve(count);
  int sizes = 0;
  for (std::size_t at = 0; at < count;) {
    if (count - at < 2 || ++sizes > kMaxSizes) return false;
    const std::uint32_t w = Word(bytes, 4 * at), h = Word(bytes, 4 * at + 4);
    if (w == 0 || h == 0 || w > kMaxEdge || h > kMaxEdge) return false;
    const std::size_t pixels = static_cast<std::size_t>(w) * h;
    if (count - at - 2 < pixels) return false;
    for (std::size_t i = 0; i < 2 + pixels; ++i) out.push_back(Word(bytes, 4 * (at + i)));
    at += 2 + pixels;
  }
  words->swap(out);
  return true;
}

std::vector<unsigned long> ReadWindowIcon() {
  std::vector<unsigned long> words;
  std::ifstream in(kWindowIconFile, std::ios::binary);
  if (!in) return words;
  std::string bytes;
  char chunk[65536];
  // One byte past the limit is enough to tell a file that is too long.
  while (bytes.size() <= kMaxBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  ParseWindowIcon(bytes, &words);
  return words;
}
