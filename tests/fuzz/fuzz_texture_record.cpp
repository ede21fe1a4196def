// Fuzzes the game's own reading of a picture's two records (OpenPicture), without GL.
//
// Input: a length byte (the "_info" record gets that many bytes, up to 16), the "_info" bytes, then
// the "_data" record; the pack holds both records back to back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/pack_database.h"
#include "assets/textures.h"
#include "tests/fuzz/fuzz_pack.h"

namespace {

std::string LE32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) {
    s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xffu);
  }
  return s;
}

std::string KeyRecord(const std::string& name, std::uint32_t offset, std::uint32_t size) {
  std::string record = name;
  record.resize(260, '\0');
  return record + LE32(offset) + LE32(size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilencePackMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  if (size < 1) {
    return 0;
  }
  size_t info_size = std::min<size_t>(data[0] % 17, size - 1);
  std::string info(reinterpret_cast<const char*>(data + 1), info_size);
  std::string pixels(reinterpret_cast<const char*>(data + 1 + info_size), size - 1 - info_size);
  std::string pl = LE32(2) + KeyRecord("p_info", 0, static_cast<std::uint32_t>(info.size())) +
                   KeyRecord("p_data", static_cast<std::uint32_t>(info.size()),
                             static_cast<std::uint32_t>(pixels.size()));
  const std::string data_file = info + pixels;
  Database db;
  db.OpenInMemory("fuzz_texture_record", reinterpret_cast<const unsigned char*>(pl.data()), pl.size(),
                  reinterpret_cast<const unsigned char*>(data_file.data()), data_file.size());
  PictureView view;
  if (OpenPicture(db, "p", &view)) {
    const TextureInfo& got = view.info;
    // Accepted only as a whole, positive-sized picture whose pixel record is exactly its bytes.
    if (got.width <= 0 || got.height <= 0 || got.width > kMaxTextureSide || got.height > kMaxTextureSide ||
        info.size() != 8 || view.bytes != std::size_t(got.width) * std::size_t(got.height) * 4 ||
        view.bytes != pixels.size() || !view.pixels ||
        std::memcmp(view.pixels, pixels.data(), pixels.size()) != 0) {
      std::abort();
    }
    ClosePicture(&view);
    if (view.pixels || view.bytes) std::abort();  // closed, the view holds nothing
  } else if (view.info.width != 0 || view.info.height != 0 || view.pixels || view.bytes) {
    std::abort();  // a refused picture stores nothing
  }
  return 0;
}
