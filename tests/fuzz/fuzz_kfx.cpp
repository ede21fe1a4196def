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
  if (KFX::ReadEffectFile(path.c_str(), blocks)) {
    for (const KFX::Block& b : blocks) {
      size_t declared = static_cast<size_t>(b.emitter.texture_width) *
                        static_cast<size_t>(b.emitter.texture_height) * 4u;
      if (b.pixels.size() > declared || !b.emitter.enabled) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
