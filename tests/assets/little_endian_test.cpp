// The little-endian words every reader of the game's files shares: byte order, sign, and writing.
#include "assets/little_endian.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(LittleEndian, ReadsTheLowByteFirstAndTheTopBitAsTheSign) {
  const struct {
    unsigned char bytes[4];
    std::uint32_t word;
    std::int32_t signed_word;
  } cases[] = {
      {{0x01, 0x02, 0x03, 0x04}, 0x04030201u, 0x04030201},
      {{0xff, 0xff, 0xff, 0x7f}, 0x7fffffffu, INT_MAX},
      {{0x00, 0x00, 0x00, 0x80}, 0x80000000u, INT_MIN},
      {{0xff, 0xff, 0xff, 0xff}, 0xffffffffu, -1},
      {{0x80, 0x00, 0x00, 0x00}, 0x80u, 128},  // a high bit in the low byte is no sign
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetLE32(c.bytes), c.word);
    EXPECT_EQ(GetLE32Signed(c.bytes), c.signed_word);
    unsigned char written[4] = {0, 0, 0, 0};
    PutLE32(written, c.word);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(written[i], c.bytes[i]) << "byte " << i << " of " << c.word;
  }
}

}  // namespace
