// What one game event adds to its frame: a sound play, a breeding click, a carrot burst, an eagle's cry, a record write.
//
// Each benchmark runs the event's own code many times in the real game's data folder (sounds
// really play through OpenAL Soft; ./bench.sh picks its null backend) and reports the median and
// the 99th percentile of one event in milliseconds; a frame pays one of these on top of its drawing.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/frame.h"
#include "audio/sound_engine.h"
#include "draw/frame_draws.h"
#include "game/carrot_burst.h"
#include "game/holes.h"
#include "game/record_file.h"
#include "game/world.h"
#include "support/game_window.h"
#include "support/samples.h"

namespace {

constexpr int kSamples = 100;

double NowMs() { return ClockSeconds(CLOCK_MONOTONIC) * 1000.0; }

// How long one call of f takes.
double Timed(const std::function<void()>& f) {
  const double t0 = NowMs();
  f();
  return NowMs() - t0;
}

// Runs `event` kSamples times (after `prepare`, which is not timed); the event gives its own cost
// in milliseconds. Reports the median, the 99th percentile and the dearest.
void Sample(benchmark::State& state, const std::function<void()>& prepare, const std::function<double()>& event) {
  if (!StartGameOnce(1280, 720, true)) {
    state.SkipWithError("no data folder (set TARROWBY_DATA_DIR or build the data)");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < kSamples; ++i) {
      prepare();
      ms.push_back(event());
    }
  }
  state.counters["median_ms"] = Quantile(ms, 0.5);
  state.counters["p99_ms"] = Quantile(ms, 0.99);
  state.counters["max_ms"] = Quantile(ms, 1.0);
}

void Nothing() {}

// One sound play in a slot, as every effect plays: the slot's old sound is cut off.
void BM_SoundPlay(benchmark::State& state) {
  Sample(state, Nothing, [] { return Timed([] { audio_engine.spawn_dynamic(2, "ding.wav", 0.75f); }); });
}
BENCHMARK(BM_SoundPlay)->Iterations(1);

// An eagle picks its prey and cries.
void BM_EagleCry(benchmark::State& state) {
  Sample(state, Nothing, [] { return Timed([] { audio_engine.spawn_dynamic(6, "eagle.wav", 1.5f); }); });
}
BENCHMARK(BM_EagleCry)->Iterations(1);

// A click on a burrow's "+": one more rabbit, two carrots, the spawn sound.
void BM_Breeding(benchmark::State& state) {
  Hole& hole = game.holes[3];
  Sample(
      state,
      [&] {
        hole.state = HoleState::kBuilt;
        hole.count = 2;
        game.n_carrots = 50;
      },
      [&] { return Timed([&] { ManageHolesEvnt(hole.button_id + 10); }); });
  game.rabbits.clear();
}
BENCHMARK(BM_Breeding)->Iterations(1);

// A forager home with its carrot: the burst starts, flies its carrots to the counter and credits
// the store with the carrots sound. The figure is the burst's dearest frame.
void BM_CarrotBurst(benchmark::State& state) {
  Sample(
      state, [] { ResetCarrotsFX(); },
      [] {
        SpawnCarrotsFX(vector3f(256.0f, 100.0f, 0.0f));
        frame_seconds = 1.0f / 60.0f;
        double worst = 0.0;
        for (int frame = 0; frame < 600 && !game.spawn_carrots_fx.empty(); ++frame) {
          worst = std::max(worst, Timed([] {
            UpdateCarrotsFX();
            DrawQueued();
          }));
        }
        return worst;
      });
}
BENCHMARK(BM_CarrotBurst)->Iterations(1);

// The score passes the record: the record file is written anew.
void BM_RecordWrite(benchmark::State& state) {
  Sample(state, [] { game.user_score += 1; }, [] { return Timed(StoreRecord); });
}
BENCHMARK(BM_RecordWrite)->Iterations(1);

}  // namespace
