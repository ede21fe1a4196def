// CRC-32 (the IEEE polynomial of zip and PNG, reflected): the check value of the saved game.
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of size bytes at bytes; Crc32("123456789", 9) is 0xCBF43926. A longer message can be
// checked in pieces: pass the previous piece's result as crc (0 to begin).
std::uint32_t Crc32(const unsigned char* bytes, std::size_t size, std::uint32_t crc = 0);
