// The record file "dat.bin": parsed from its bytes, read at start-up, replaced whole as it rises.
#include "game/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "game/world.h"

namespace {

const char kRecordFile[] = "dat.bin";
const char kRecordTemp[] = "dat.bin.tmp";  // written first, then renamed over the record

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;  // a write that makes no progress would loop for ever
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ParseRecord(const unsigned char* bytes, size_t size, std::int32_t* record) {
  // A file shorter than 4 bytes holds no record; bytes after the first 4 are not looked at.
  if (size < 4) return false;
  const std::uint32_t u = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                          std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  *record = static_cast<std::int32_t>(u);
  return true;
}

void ReadRecord() {
  user_record = 0;
  FILE* in = std::fopen(kRecordFile, "rb");
  if (!in) return;
  unsigned char b[4];
  const size_t got = std::fread(b, 1, sizeof b, in);
  std::fclose(in);
  std::int32_t record = 0;
  if (ParseRecord(b, got, &record)) user_record = record;
}

void StoreRecord() {
  user_record = user_score;
  const std::uint32_t u = static_cast<std::uint32_t>(user_record);
  const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  // The new record goes into a file of its own beside the old one and replaces it in one rename,
  // so "dat.bin" always holds a whole record, old or new, whatever happens while writing.
  const int fd = open(kRecordTemp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const bool written = WriteAll(fd, b, sizeof b) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(kRecordTemp, kRecordFile) != 0) {
    unlink(kRecordTemp);
  }
}
