// Fuzz target for the ".kfx" effect reader: any bytes, parsed in memory, no GL, read as the stream reader read them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fx/effect.h"
#include "fx/kfx_reader_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap copy of exactly the input, so any read past its end is caught.
  const std::vector<unsigned char> bytes(data, data + size);
  std::vector<KFX::Block> blocks;
  std::string why;
  bool loaded = KFX::ParseEffectFile(bytes.data(), bytes.size(), blocks, &why);
  // A refused file gives no blocks and says why; a read one only blocks with textures that can
  // be made.
  if (!loaded && (!blocks.empty() || why.empty())) {
    __builtin_trap();
  }
  // The reader scans in memory by the rules it once scanned a stream over memory by: the same
  // result, reason, fields (to the bit) and pixels.
  std::vector<KFX::Block> reference;
  std::string reference_why;
  if (KFXReference::ParseEffectFile(bytes.data(), bytes.size(), reference, &reference_why) != loaded ||
      reference_why != why) {
    __builtin_trap();
  }
  if (KFXReference::Printed(reference) != KFXReference::Printed(blocks)) {
    __builtin_trap();
  }
  size_t texels = 0;
  for (const KFX::Block& b : blocks) {
    const int w = b.emitter.texture_width, h = b.emitter.texture_height;
    if (w < 0 || h < 0 || w > KFX::kMaxTextureSide || h > KFX::kMaxTextureSide) {
      __builtin_trap();
    }
    size_t area = static_cast<size_t>(w) * static_cast<size_t>(h);
    texels += area;
    if (b.pixels.size() > area * 4u || texels > KFX::kMaxEffectTexels || !b.emitter.enabled) {
      __builtin_trap();
    }
  }
  return 0;
}
