// The cost of a whole recorded game: start-up's game played from the menu through foraging sweeps.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/replay.h"
#include "audio/sound_engine.h"
#include "support/game_window.h"

namespace {

void Add(Replay& r, std::uint32_t ns, std::vector<ReplayEvent> events = {}) {
  ReplayFrame f;
  f.nanoseconds = ns;
  f.events = std::move(events);
  r.frames.push_back(std::move(f));
}

ReplayEvent Move(int x, int y) {
  ReplayEvent e;
  e.kind = ReplayEvent::kMove;
  e.x = x;
  e.y = y;
  return e;
}
ReplayEvent Button(bool down) {
  ReplayEvent e;
  e.kind = down ? ReplayEvent::kDown : ReplayEvent::kUp;
  return e;
}

// Play from the menu, then three sweeps of clicks over the carrot row with pauses between them:
// about 600 frames, 30 seconds of play at 20 frames a second.
Replay BenchReplay() {
  Replay r;
  r.seed = 7;
  const std::uint32_t step = 50000000;
  Add(r, 0, {Move(256, 296), Button(true)});
  Add(r, step, {Button(false)});
  for (int sweep = 0; sweep < 3; ++sweep) {
    for (int x = 12; x <= 504; x += 12) {
      Add(r, step, {Move(x, 298), Button(true)});
      Add(r, step, {Button(false)});
    }
    for (int i = 0; i < 110; ++i) Add(r, step);
  }
  return r;
}

void BM_WholeReplay(benchmark::State& state) {
  if (!StartGameOnce(512, 512, false)) {
    state.SkipWithError("no data folder (set TARROWBY_DATA_DIR or build the data)");
    return;
  }
  const Replay replay = BenchReplay();
  for (auto _ : state) {
    PlayReplay(replay);
    benchmark::DoNotOptimize(replay.frames.size());
  }
  state.counters["frames"] = static_cast<double>(replay.frames.size());
}
BENCHMARK(BM_WholeReplay)->Unit(benchmark::kMillisecond);

}  // namespace
