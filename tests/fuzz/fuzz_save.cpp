// Fuzz target for the saved-game reader: any "game.bin" is a whole game that writes back as itself, or refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/little_endian.h"
#include "game/save_format.h"
#include "math/crc32.h"

// The first byte chooses how the rest is read: odd, as the file itself; even, as the game's
// bytes under a right header, so that the fields are reached past the checksum.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool sealed = (data[0] & 1) == 0;
  std::vector<unsigned char> bytes;
  if (sealed) {
    bytes.assign(kSaveHeaderSize, 0);
    bytes.insert(bytes.end(), data + 1, data + size);
    const unsigned char magic[4] = {'T', 'R', 'B', 'G'};
    std::copy(magic, magic + 4, bytes.begin());
    PutLE32(bytes.data() + 4, kSaveVersion);
    PutLE32(bytes.data() + 8, static_cast<std::uint32_t>(size - 1));
    PutLE32(bytes.data() + 12, Crc32(bytes.data() + kSaveHeaderSize, size - 1));
  } else {
    bytes.assign(data + 1, data + size);  // a heap copy of exactly the input: a read past it is caught
  }
  GameState state;
  state.run.user_record = 77;
  std::string why;
  if (ReadSave(bytes.data(), bytes.size(), &state, &why)) {
    // Nothing is lost or made up: an accepted save writes back byte for byte, keeping the record.
    if (!why.empty() || WriteSave(state) != bytes || state.run.user_record != 77) std::abort();
  } else if (why.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
