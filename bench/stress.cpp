// The busiest game: the recorded stress replay played through the real callbacks and frame loop, with sound.
//
// The replay (tests/replay/cases/stress.replay, written by stress/record_stress.cpp) fills the game
// up at 0.1 s frames, then holds it at its busiest at 60 frames a second. Every frame from the
// first in which the game is that busy (every burrow built and full, 60 rabbits out, 20 eagles) is
// timed: the process's CPU time (every thread: the renderer's too) and the wall time of the whole
// frame, buffer swap included. Sounds really play (OpenAL Soft; ./bench.sh picks its null
// backend) and the record is really written, as the score passes it again and again.
// A save of the game (game.bin, as every 10 s of play and at the menu) is timed apart, at its
// busiest, after every fourth frame of the stretch: what a frame that saves pays on top of its own.
// Counters: the median and 99th-percentile frame, how busy the measured stretch was, and how many
// fragments a frame draws (an occlusion query around it; the floor draws one per window pixel).
// The query makes the renderer count every fragment, which costs it time the floor never spends,
// so it runs around every eighth frame of the stretch only, and those frames are not timed.
#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/replay.h"
#include "audio/sound_engine.h"
#include "game/save_file.h"
#include "game/save_format.h"
#include "game/world.h"
#include "stress/stress_state.h"
#include "support/game_window.h"
#include "support/samples.h"

namespace {

// The value below which the fraction q of the samples lie (nearest rank).
void BM_StressReplay(benchmark::State& state) {
  if (!StartGameOnce(1280, 720, true)) {
    state.SkipWithError("no data folder (set TARROWBY_DATA_DIR or build the data)");
    return;
  }
  Replay replay;
  std::string error;
  if (!LoadReplayFile(BenchSourceFolder() + "/tests/replay/cases/stress.replay", replay, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> cpu_ms, wall_ms, save_ms;
  std::size_t save_bytes = 0;
  const std::size_t kSaveEvery = 4;
  double fragments = 0.0;
  long counted = 0;  // frames whose fragments were counted (and not timed)
  const std::size_t kCountEvery = 8;
  GLuint query = 0;
  glGenQueries(1, &query);
  int max_effects = 0, max_bursts = 0, burst_frames = 0;
  long frames_busy = 0;
  for (auto _ : state) {
    cpu_ms.clear();
    wall_ms.clear();
    save_ms.clear();
    fragments = 0.0;
    counted = 0;
    std::size_t stretch = 0;  // frames of the measured stretch so far
    BeginReplay(replay);
    SetPlayHook(nullptr);  // the replay's recorder hook would keep the sounds from playing
    bool measuring = false;
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
      measuring = measuring || StressReached();
      const bool counting = measuring && stretch++ % kCountEvery == kCountEvery - 1;
      if (counting) {
        glBeginQuery(GL_SAMPLES_PASSED, query);
        PlayReplayFrame(replay, i);
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint passed = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);  // the frame has finished: no wait
        fragments += passed;
        ++counted;
        continue;
      }
      const double c0 = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID), w0 = ClockSeconds(CLOCK_MONOTONIC);
      PlayReplayFrame(replay, i);
      const double c1 = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID), w1 = ClockSeconds(CLOCK_MONOTONIC);
      if (!measuring) continue;
      cpu_ms.push_back((c1 - c0) * 1000.0);
      wall_ms.push_back((w1 - w0) * 1000.0);
      frames_busy += StressReached() ? 1 : 0;
      max_effects = std::max(max_effects, LiveEffects());
      max_bursts = std::max(max_bursts, LiveBursts());
      burst_frames += LiveBursts() > 0 ? 1 : 0;
      if (stretch % kSaveEvery == 0) {
        const double s0 = ClockSeconds(CLOCK_MONOTONIC);
        SaveGame(kSysStoreNoWait);  // as a frame saves
        save_ms.push_back((ClockSeconds(CLOCK_MONOTONIC) - s0) * 1000.0);
        save_bytes = std::max(save_bytes, WriteSave(game).size());
      }
    }
    RemoveSave();
    EndReplay();
  }
  if (cpu_ms.empty()) {
    state.SkipWithError("the replay never got busy enough");
    return;
  }
  glDeleteQueries(1, &query);
  const double median = Quantile(cpu_ms, 0.5);
  const double p99 = Quantile(cpu_ms, 0.99);
  state.counters["frames"] = static_cast<double>(cpu_ms.size());
  state.counters["busy_frames"] = static_cast<double>(frames_busy);
  state.counters["cpu_median_ms"] = median;
  state.counters["cpu_p99_ms"] = p99;
  state.counters["p99_over_median"] = median > 0.0 ? p99 / median : 0.0;
  state.counters["wall_median_ms"] = Quantile(wall_ms, 0.5);
  state.counters["wall_p99_ms"] = Quantile(wall_ms, 0.99);
  state.counters["max_effects"] = max_effects;
  state.counters["max_bursts"] = max_bursts;
  state.counters["burst_frames"] = burst_frames;
  state.counters["save_median_ms"] = Quantile(save_ms, 0.5);
  state.counters["save_p99_ms"] = Quantile(save_ms, 0.99);
  state.counters["save_max_ms"] = Quantile(save_ms, 1.0);
  state.counters["save_bytes"] = static_cast<double>(save_bytes);
  state.counters["fragments_per_frame"] = counted > 0 ? fragments / static_cast<double>(counted) : 0.0;
}
BENCHMARK(BM_StressReplay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
