// Fuzz target for the record reader: any "dat.bin" gives the first 4 bytes little-endian, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap copy of exactly the input, so any read past its end is caught.
  const std::vector<unsigned char> bytes(data, data + size);
  std::int32_t record = 12345;
  const bool read = ParseRecord(bytes.data(), bytes.size(), &record);
  if (read != (size >= 4)) std::abort();
  std::int32_t expected = 12345;  // a refused file leaves the record alone
  if (size >= 4) {
    const std::uint32_t u = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                            std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    std::memcpy(&expected, &u, 4);
  }
  if (record != expected) std::abort();
  return 0;
}
