// Fuzzes the window's icon reader: any bytes give a whole icon's words, each size's square of pixels after its two words, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/window_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<unsigned long> words{1, 2, 3};
  const bool parsed = ParseWindowIcon(bytes, &words);
  if (!parsed) {
    if (!words.empty()) std::abort();  // a refused file gives nothing
    return 0;
  }
  // One word per 4 bytes, and every size's width x height pixels follow its two words exactly.
  if (words.size() * 4 != size) std::abort();
  for (std::size_t at = 0; at < words.size();) {
    if (words.size() - at < 2 || words[at] == 0 || words[at + 1] == 0) std::abort();
    const std::size_t pixels = static_cast<std::size_t>(words[at]) * words[at + 1];
    if (words.size() - at - 2 < pixels) std::abort();
    at += 2 + pixels;
  }
  return 0;
}
