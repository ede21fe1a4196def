// Reading a whole data file into memory: a file that says its size is read in one go, any other in fixed-size chunks.
#include "assets/whole_file.h"

#include "sys/sys.h"

namespace {
// A file larger than this is read in chunks as it goes, never made room for at once.
constexpr long long kMostReadInOneGo = 64ll << 20;
}  // namespace

bool ReadWholeFile(std::FILE* file, std::vector<unsigned char>& bytes) {
  // A regular file knows how much of it is left: room for that is made once and the bytes are
  // read straight into it, where growing chunk by chunk moved a large file many times over (the
  // font took 2 ms so). The size is only a guess about the bytes: the file may have been cut
  // short or grown since, so what the reads return still decides what is kept.
  SysFileInfo info;
  const long at = std::ftell(file);
  if (at >= 0 && SysInfoOfStream(file, &info) && info.kind == kSysRegular && info.size > at &&
      info.size - at <= kMostReadInOneGo) {
    const std::size_t old = bytes.size(), left = static_cast<std::size_t>(info.size - at);
    bytes.resize(old + left);
    const std::size_t got = std::fread(bytes.data() + old, 1, left, file);
    bytes.resize(old + got);
    if (got < left) return !std::ferror(file);
  }
  unsigned char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return !std::ferror(file);
}
