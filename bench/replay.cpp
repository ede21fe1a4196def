// The cost of a whole recorded game: start-up's game played from the menu through foraging sweeps.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/init.h"
#include "app/replay.h"
#include "audio/Sound.h"

namespace fs = std::filesystem;

namespace {

bool Silent(int, const char*, bool, float) { return false; }
void NoDisplay() {}

std::string work_folder;  // the folder of links the game runs in; removed at exit
void RemoveWorkFolder() {
  std::error_code ec;
  if (!work_folder.empty()) fs::remove_all(work_folder, ec);
}

// The built data folder: TARROWBY_DATA_DIR, or the build's data next to the bench folder.
std::string DataFolder() {
  const char* env = std::getenv("TARROWBY_DATA_DIR");
  if (env && *env) return env;
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  exe[n] = '\0';
  return (fs::path(exe).parent_path().parent_path() / "data").string();
}

// Opens the window and starts the game once, in a folder of links to the data, so that the
// record the game writes stays out of the data folder. False when there is no data.
bool StartGameOnce() {
  static int state = 0;  // 0 not tried, 1 ready, 2 no data
  if (state != 0) return state == 1;
  state = 2;
  const std::string data = DataFolder();
  if (data.empty() || !fs::exists(fs::path(data) / "textures_pack.db")) return false;
  char tmpl[] = "/tmp/bench_replay.XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  work_folder = tmpl;
  std::atexit(RemoveWorkFolder);
  for (const fs::directory_entry& e : fs::directory_iterator(data)) {
    std::error_code ec;
    if (e.path().filename() != "dat.bin") fs::create_symlink(e.path(), fs::path(tmpl) / e.path().filename(), ec);
  }
  if (chdir(tmpl) != 0) return false;
  int argc = 1;
  char name[] = "bench_replay";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(512, 512);
  glutCreateWindow("Tarrowby replay bench");
  glutDisplayFunc(NoDisplay);
  glutMainLoopEvent();
  SetPlayHook(Silent);
  init();
  state = 1;
  return true;
}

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
  if (!StartGameOnce()) {
    state.SkipWithError("no data folder (set TARROWBY_DATA_DIR or build the data)");
    return;
  }
  const Replay replay = BenchReplay();
  for (auto _ : state) {
    PlayReplay(replay);
    benchmark::DoNotOptimize(replay.frames.size());
  }
  state.counters["frames"] = static_cast<double>(replay.frames.size());
  SetPlayHook(Silent);
}
BENCHMARK(BM_WholeReplay)->Unit(benchmark::kMillisecond);

}  // namespace
