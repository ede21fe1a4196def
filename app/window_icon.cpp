// The window's icon file: read whole, within bounds, and parsed into _NET_WM_ICON's words.
#include "app/window_icon.h"

#include <cstdint>
#include <cstdio>

#include "assets/little_endian.h"
#include "sys/sys.h"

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
  // Opened as every data file is, without waiting: a FIFO named "icon" (which a plain open would
  // wait on for a writer), a device or a folder is no icon.
  std::FILE* in = SysOpenStream(kWindowIconFile, nullptr);
  if (!in) return words;
  std::string bytes;
  char chunk[4096];
  // One byte past the limit is enough to tell a file that is too long.
  std::size_t got = 0;
  while (bytes.size() <= kMaxBytes && (got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    bytes.append(chunk, got);
  }
  const bool whole = !std::ferror(in);
  std::fclose(in);
  if (whole) ParseWindowIcon(bytes, &words);
  return words;
}
