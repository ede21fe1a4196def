// Little-endian 32-bit words in byte buffers: the pack's pointers list, its pictures' size records,
// BMP headers, the record file and the window's icon.
#pragma once

#include <cstdint>
#include <cstring>

// The 4 bytes at p, least significant first.
inline std::uint32_t GetLE32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// The same 4 bytes read as a two's-complement int32 (a size that may be stored negative).
inline std::int32_t GetLE32Signed(const unsigned char* p) {
  const std::uint32_t v = GetLE32(p);
  std::int32_t s;
  std::memcpy(&s, &v, sizeof s);
  return s;
}

// Writes v as 4 bytes at p, least significant first.
inline void PutLE32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}
