// Asset store speed: key lookups and record reads in a pack of a few hundred keys, a picture read
// from the pack, the upload's search for a picture's visible texels, and a bitmap decode.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/bmp_reader.h"
#include "assets/pack_database.h"
#include "assets/textures.h"

namespace {

// Must be even: BenchPack writes 149 small pictures and one large one, two records each, which
// makes the 300 announced at the head of the list.
constexpr int kKeys = 300;
constexpr int kSide = 64;  // the picture read from the pack

// Lowest byte first, as the pack and bitmap headers here need it: 300 becomes 2C 01 00 00.
std::string LE32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) {
    s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xffu);
  }
  return s;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// Global because an atexit handler takes no arguments.
std::string g_pack_base;  // the bench's files in /tmp, removed at exit

void RemoveBenchPack() {
  std::remove((g_pack_base + ".pl").c_str());
  std::remove((g_pack_base + ".db").c_str());
}

// A pack like the game's: two records per picture, the last picture kSide x kSide.
const std::string& BenchPack() {
  // A non-empty name means the pack is already written, so the benchmarks share one pack and the
  // exit handler is registered once. The process id in the name keeps simultaneous runs apart.
  std::string& base = g_pack_base;
  if (!base.empty()) {
    return base;
  }
  base = "/tmp/tarrowby_bench_assets_" + std::to_string(getpid());
  std::string pl = LE32(kKeys), db;
  // Each list record is 268 bytes: the name padded with zeros to 260, then offset and size. The
  // offset is the length of `db` before the append, so the two steps must keep this order.
  auto add = [&](const std::string& name, const std::string& bytes) {
    std::string record = name;
    record.resize(260, '\0');
    pl += record + LE32(static_cast<std::uint32_t>(db.size())) + LE32(static_cast<std::uint32_t>(bytes.size()));
    db += bytes;
  };
  for (int i = 0; i < kKeys / 2 - 1; ++i) {
    std::string picture = "Data/animation/eagle/" + std::to_string(i) + ".png";
    add(picture + "_info", LE32(1) + LE32(1));
    add(picture + "_data", std::string(4, '\x7f'));
  }
  add("Data/GUI/menu.bmp_info", LE32(kSide) + LE32(kSide));
  add("Data/GUI/menu.bmp_data", std::string(kSide * kSide * 4, '\x40'));
  WriteFile(base + ".pl", pl);
  WriteFile(base + ".db", db);
  std::atexit(RemoveBenchPack);
  return base;
}

// Keeps the cost of printing an error for each missed key out of BM_MissingKey.
void DiscardMessages(const char*) {}

void BM_KeyLookupLastOf300(benchmark::State& state) {
  Database db(BenchPack().c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.GetKeyID("Data/GUI/menu.bmp_data"));
  }
}
BENCHMARK(BM_KeyLookupLastOf300);

void BM_MissingKey(benchmark::State& state) {
  Database db(BenchPack().c_str());
  SetDatabaseErrorSink(DiscardMessages);
  char out[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Read("Data/GUI/absent.png_info", 8, out));
  }
  // The sink is shared by the whole program, so it is put back for the benchmarks that follow.
  SetDatabaseErrorSink(nullptr);
}
BENCHMARK(BM_MissingKey);

void BM_ReadSmallRecord(benchmark::State& state) {
  Database db(BenchPack().c_str());
  char out[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.Read("Data/animation/eagle/75.png_info", 8, out));
  }
}
BENCHMARK(BM_ReadSmallRecord);

void BM_ReadPicture64(benchmark::State& state) {
  Database db(BenchPack().c_str());
  for (auto _ : state) {
    // The game's own read: the header, the pixel record viewed in the mapped pack, its pages given
    // back; the first texel is touched so the mapping really is read.
    PictureView view;
    if (OpenPicture(db, "Data/GUI/menu.bmp", &view)) benchmark::DoNotOptimize(view.pixels[0]);
    ClosePicture(&view);
  }
  state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_ReadPicture64);

void BM_OpenPack(benchmark::State& state) {
  // Builds the pack before timing starts; the loop then measures opening and also closing, as `db`
  // is destroyed in each pass.
  const std::string& base = BenchPack();
  for (auto _ : state) {
    Database db(base.c_str());
    benchmark::DoNotOptimize(db.keys.data());
  }
}
BENCHMARK(BM_OpenPack);

// The search every upload makes for the visible texels and opacity: an opaque background as the
// game's (every alpha is read), and a sprite in a clear margin (only the margins are read).
void BM_FindVisibleTexels(benchmark::State& state) {
  const bool opaque = state.range(0) == 1;
  const int width = opaque ? 1920 : 256, height = opaque ? 1080 : 256;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int dx = x - width / 2, dy = y - height / 2;
      const bool inside = opaque || dx * dx + dy * dy < (width / 3) * (width / 3);
      pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
          inside ? 255 : 0;
    }
  }
  for (auto _ : state) {
    const TexelBox box = FindVisibleTexels(width, height, pixels.data());
    benchmark::DoNotOptimize(box);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
  state.SetLabel(opaque ? "opaque 1920x1080" : "sprite 256x256");
}
BENCHMARK(BM_FindVisibleTexels)->Arg(1)->Arg(0);

void BM_DecodeBitmap(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  const int side = 256;
  // A 24-bit bitmap has no palette; the others have one 4-byte entry per possible index, so 8 bits
  // put the pixels at 54 + 1024 = 1078.
  const int entries = bits == 24 ? 0 : 1 << bits;
  // Rows are padded to 4 bytes: 256 pixels at 1 bit take 32 bytes, at 24 bits 768.
  const size_t stride = (static_cast<size_t>(side) * bits + 31) / 32 * 4;
  const std::uint32_t offset = 54 + entries * 4;
  // These pieces add up to the 54 header bytes. The explicit length 2 keeps the zero byte that
  // would otherwise end the literal.
  std::string file = "BM" + LE32(0) + LE32(0) + LE32(offset) + LE32(40) + LE32(side) + LE32(side) +
                     std::string("\x01\x00", 2) + std::string(1, static_cast<char>(bits)) + std::string(25, '\0');
  file += std::string(entries * 4, '\x33') + std::string(stride * side, '\x5a');
  BMPClass bmp;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BMPDecode(reinterpret_cast<const unsigned char*>(file.data()), file.size(), bmp));
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
// The arguments are bits per pixel.
BENCHMARK(BM_DecodeBitmap)->Arg(1)->Arg(4)->Arg(8)->Arg(24);

}  // namespace
