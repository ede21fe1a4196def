// The effect reader as it was when it scanned through fmemopen, kept to compare the reader with.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fx/effect.h"

namespace KFXReference {
// KFX::ParseEffectFile as it read the bytes through a stream over memory (glibc's fmemopen).
bool ParseEffectFile(const unsigned char* bytes, std::size_t size, std::vector<KFX::Block>& blocks,
                     std::string* why, int max_side = KFX::kMaxTextureSide);

// Every field a block reads, floats to the bit, and its pixels: two blocks read alike print alike.
std::string Printed(const std::vector<KFX::Block>& blocks);
}  // namespace KFXReference
