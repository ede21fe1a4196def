// Fuzz target for the ".kfx" effect reader: any bytes, read back through a file, no GL.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fx/KelvaneFX.h"

namespace {

// This process's scratch file, removed when the process ends.
struct ScratchFile {
  std::string path = "/tmp/tarrowby_fuzz_kfx_" + std::to_string(getpid()) + ".kfx";
  ~ScratchFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::vector<KFX::Block> blocks;
  bool loaded = KFX::ReadEffectFile(path.c_str(), blocks);
  // A refused file gives no blocks; a read one only blocks with textures that can be made.
  if (!loaded && !blocks.empty()) {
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
