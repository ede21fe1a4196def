// The cost of writing a new record, as the frame pays it once per point scored past the record:
// the mean per write and its 99th percentile (counter p99_us), in a folder on the disk the game
// runs from (the current folder), not in a memory file system.
#include <benchmark/benchmark.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/record_file.h"
#include "game/world.h"

namespace {

void BM_StoreRecord(benchmark::State& state) {
  char start[PATH_MAX];
  char folder[] = "tarrowby_bench_record_XXXXXX";
  if (!getcwd(start, sizeof start) || !mkdtemp(folder) || chdir(folder) != 0) {
    state.SkipWithError("no folder to write the record in");
    return;
  }
  std::vector<double> micros;
  game.run.user_record = 0;
  game.user_score = 0;
  for (auto _ : state) {
    ++game.user_score;  // every write passes the record, as in the frames that call it
    const auto t0 = std::chrono::steady_clock::now();
    StoreRecord();
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
  }
  std::remove("dat.bin");
  if (chdir(start) != 0 || rmdir(folder) != 0) state.SkipWithError("the bench folder stayed");
}
BENCHMARK(BM_StoreRecord)->Iterations(5000);

}  // namespace
