// Fuzz target for the record reader: any "dat.bin" gives the first 4 bytes little-endian, or 0.
#include <limits.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/score.h"
#include "game/world.h"

namespace {
char work_dir[] = "/tmp/fuzz_record_XXXXXX";
char start_dir[PATH_MAX];

void CleanUp() {
  if (chdir(work_dir) == 0) unlink("dat.bin");
  if (chdir(start_dir) == 0) rmdir(work_dir);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader takes its file from the current folder: read it in a private one and come back,
  // since the fuzzer's own paths are relative to where it started.
  static bool ready = false;
  if (!ready) {
    if (!getcwd(start_dir, sizeof start_dir) || !mkdtemp(work_dir)) std::abort();
    std::atexit(CleanUp);
    ready = true;
  }
  if (chdir(work_dir) != 0) std::abort();
  FILE* f = std::fopen("dat.bin", "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  user_record = 12345;
  ReadRecord();
  if (chdir(start_dir) != 0) std::abort();
  std::int32_t expected = 0;
  if (size >= 4) {
    const std::uint32_t u = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                            std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    std::memcpy(&expected, &u, 4);
  }
  if (user_record != expected) std::abort();
  return 0;
}
