// Tests of math/crc32: the standard check values, and a message checked in pieces.
#include "math/crc32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Views the characters in place, without a copy; callers pass the length separately, so the
// terminating zero stays out of the sum.
const unsigned char* Bytes(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

TEST(Crc32, KnownValues) {
  struct Case {
    const char* text;
    std::uint32_t crc;
  };
  const Case cases[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crc32(Bytes(c.text), std::strlen(c.text)), c.crc) << '"' << c.text << '"';
  }
}

TEST(Crc32, PiecesGiveTheWholeMessagesValue) {
  const char* text = "123456789";
  for (std::size_t cut = 0; cut <= 9; ++cut) {
    // The finished value of the first piece is handed on as the start of the second. Cut 0
    // continues from the empty message's 0, and cut 9 adds an empty piece that must leave the
    // value as it was.
    const std::uint32_t first = Crc32(Bytes(text), cut);
    EXPECT_EQ(Crc32(Bytes(text) + cut, 9 - cut, first), 0xCBF43926u) << "cut at " << cut;
  }
}

TEST(Crc32, EveryFlippedBitChangesIt) {
  unsigned char message[16] = {};
  const std::uint32_t clean = Crc32(message, sizeof message);
  for (std::size_t bit = 0; bit < sizeof message * 8; ++bit) {
    // Bit 13, for example, is mask 0x20 in byte 1.
    message[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    EXPECT_NE(Crc32(message, sizeof message), clean) << "bit " << bit;
    // The same XOR again restores the zero, so each round differs from the clean message in one
    // bit.
    message[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
  }
}

}  // namespace
