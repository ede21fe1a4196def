// Fuzz target for the replay reader: any text is read or refused with a line number; what reads writes back alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Replay r;
  std::string error;
  if (!ReadReplay(text, r, error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  const std::string written = WriteReplay(r);
  Replay back;
  if (!ReadReplay(written, back, error)) std::abort();
  if (WriteReplay(back) != written) std::abort();
  return 0;
}
