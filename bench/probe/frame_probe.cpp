// A preloaded probe for ./bench.sh: times a GLUT program from glutInit to its first swap, then its frames' CPU.
//
// Loaded with LD_PRELOAD into the real game or a floor program, so both are measured by the same
// code without changing either. It wraps two GLUT entry points:
//   glutInit         the first statement of main: the start-up clock starts here;
//   glutCreateWindow and glutMainLoop, to say where start-up went: the window is up, loading is done;
//   glutSwapBuffers  each frame's end: the first one ends start-up, the later ones time frames.
// After TARROWBY_PROBE_WARMUP frames (default 30) it times TARROWBY_PROBE_FRAMES frames (default
// 300): the process's CPU time (every thread, so the renderer's own threads count too) and the
// wall time from one swap to the next. Then it writes "name value" lines to TARROWBY_PROBE_OUT and
// ends the process at once, before any exit handler of the program runs.
#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double Seconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long EnvLong(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  const long n = std::strtol(v, nullptr, 10);
  return n > 0 ? n : fallback;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double Mean(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

// The probe's state; one program, one thread of GLUT calls.
double start_wall = 0.0;
long swaps = 0;
double last_cpu = 0.0, last_wall = 0.0;
std::vector<double> cpu_ms, wall_ms;
double startup_ms = 0.0, window_ms = 0.0, loaded_ms = 0.0;

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Finish() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  using GetFn = int (*)(unsigned int);
  GetFn get = Next<GetFn>("glutGet");
  const int w = get ? get(102) : 0;  // GLUT_WINDOW_WIDTH
  const int h = get ? get(103) : 0;  // GLUT_WINDOW_HEIGHT
  const char* path = std::getenv("TARROWBY_PROBE_OUT");
  std::FILE* out = path && *path ? std::fopen(path, "w") : stdout;
  if (out) {
    std::fprintf(out, "startup_ms %.3f\n", startup_ms);
    std::fprintf(out, "window_ms %.3f\n", window_ms);
    std::fprintf(out, "loaded_ms %.3f\n", loaded_ms);
    std::fprintf(out, "frame_cpu_median_ms %.4f\n", Median(cpu_ms));
    std::fprintf(out, "frame_cpu_mean_ms %.4f\n", Mean(cpu_ms));
    std::fprintf(out, "frame_wall_median_ms %.4f\n", Median(wall_ms));
    std::fprintf(out, "frames %zu\n", cpu_ms.size());
    std::fprintf(out, "peak_rss_kb %ld\n", usage.ru_maxrss);
    std::fprintf(out, "window %d %d\n", w, h);
    if (out != stdout) std::fclose(out);
  }
  _exit(0);
}

}  // namespace

extern "C" void glutInit(int* argc, char** argv) {
  start_wall = Seconds(CLOCK_MONOTONIC);
  using InitFn = void (*)(int*, char**);
  static InitFn real = Next<InitFn>("glutInit");
  if (real) real(argc, argv);
}

extern "C" int glutCreateWindow(const char* title) {
  using CreateFn = int (*)(const char*);
  static CreateFn real = Next<CreateFn>("glutCreateWindow");
  const int id = real ? real(title) : 0;
  window_ms = (Seconds(CLOCK_MONOTONIC) - start_wall) * 1000.0;
  return id;
}

extern "C" void glutMainLoop() {
  loaded_ms = (Seconds(CLOCK_MONOTONIC) - start_wall) * 1000.0;
  using LoopFn = void (*)();
  static LoopFn real = Next<LoopFn>("glutMainLoop");
  if (real) real();
}

extern "C" void glutSwapBuffers() {
  using SwapFn = void (*)();
  static SwapFn real = Next<SwapFn>("glutSwapBuffers");
  if (real) real();
  const double wall = Seconds(CLOCK_MONOTONIC);
  const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  static const long warmup = EnvLong("TARROWBY_PROBE_WARMUP", 30);
  static const long frames = EnvLong("TARROWBY_PROBE_FRAMES", 300);
  ++swaps;
  if (swaps == 1) startup_ms = (wall - start_wall) * 1000.0;
  if (swaps > warmup + 1) {
    cpu_ms.push_back((cpu - last_cpu) * 1000.0);
    wall_ms.push_back((wall - last_wall) * 1000.0);
  }
  last_cpu = cpu;
  last_wall = wall;
  if (swaps >= warmup + 1 + frames) Finish();
}
