// Fuzzes the WAV container parser with arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A heap copy of exactly the input, so any read past its end is caught.
  std::vector<unsigned char> bytes(data, data + size);
  WavInfo info;
  WavStatus status = ParseWav(bytes.data(), bytes.size(), bytes.size(), &info);
  if (status == kWavOk && (info.data_offset + info.data_size > size)) {
    __builtin_trap();
  }
  return 0;
}
