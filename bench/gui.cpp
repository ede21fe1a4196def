// Benchmarks of the layout code that runs every frame or at start-up: Event over the in-game
// layout's 121 buttons, and reading a layout file of that size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "gui/layout.h"
#include "gui/layout_reader.h"

namespace {

// 121 buttons of 20 x 20 units on an 11 x 11 grid, like the in-game interface's count.
void FillGrid(GUILab& layout) {
  for (int i = 0; i < 121; ++i) {
    layout.buttons.push_back(GUILab::Button(0, 20.0f + 40.0f * (i % 11), 20.0f + 40.0f * (i / 11),
                                            10, 10));
  }
}

void Put(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }

std::string GridFile() {
  std::string out;
  const int32_t no_pictures = 0, background = 0, count = 121;
  Put(out, &no_pictures, 4);
  Put(out, &background, 4);
  Put(out, &count, 4);
  for (int i = 0; i < 121; ++i) {
    const int32_t icon = 0;
    const float f[4] = {20.0f + 40.0f * (i % 11), 20.0f + 40.0f * (i / 11), 10, 10};
    const unsigned char hidden = 0;
    Put(out, &icon, 4);
    Put(out, f, 16);
    Put(out, &hidden, 1);
  }
  return out;
}

void BM_Event121Buttons(benchmark::State& state) {
  GUILab layout;
  FillGrid(layout);
  GUILab::inputPortrait(true);
  GUILab::SetWindowSize(1024, 768);
  GUILab::inputCursor(500, 300);
  GUILab::inputTouch(true);
  const int kind = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(layout.Event(kind));
}
BENCHMARK(BM_Event121Buttons)->Arg(1)->Arg(3);

void BM_ParseLayout121Buttons(benchmark::State& state) {
  const std::string bytes = GridFile();
  for (auto _ : state) {
    LayoutData data;
    benchmark::DoNotOptimize(
        ParseLayout(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), data));
  }
}
BENCHMARK(BM_ParseLayout121Buttons);

}  // namespace
