// Benchmarks of the small math helpers the game calls every frame: vectors, matrices, oscillators.
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "math/oscillator.h"
#include "math/interpolation.h"
#include "math/matrix4x4.h"
#include "math/vector3.h"

static void BM_VectorNormalize(benchmark::State& state) {
  vector3f v(3.0f, 1.0f, 4.0f);
  for (auto _ : state) {
    // Built anew each pass because normalize works in place: w starts as (5, 1.75, 6.125), not as
    // an already unit vector.
    vector3f w = v * 1.5f + vector3f(0.5f, 0.25f, 0.125f);
    w.normalize();
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_VectorNormalize);

static void BM_MatrixRotateTransform(benchmark::State& state) {
  matrix4x4f m;
  float angle = 0.0f;
  for (auto _ : state) {
    vector3f axis(1.0f, 2.0f, 3.0f);
    m.rotate(angle, axis);
    // A fresh point each pass, so no result feeds the next one; the angle grows by 1 to vary the
    // input.
    vector3f p(1.0f, 0.0f, 0.0f);
    m.transformPoint(&p);
    angle += 1.0f;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_MatrixRotateTransform);

static void BM_OscillatorFrame(benchmark::State& state) {
  // simulate takes no time argument, so the shared frame length is set beforehand, to 16 ms.
  frame_seconds = 0.016f;
  Oscillator o(0.3f, 0.5f, 0.5f);
  for (auto _ : state) {
    o.simulate();
    float v = o;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_OscillatorFrame);

static void BM_RateInterpole(benchmark::State& state) {
  float r = 0.0f;
  for (auto _ : state) {
    float v = RateInterpole(10.0f, 20.0f, GetRate(r, 100.0f));
    // r climbs by 0.5 from 0 to 100.5, then restarts at 0, so one value in each round lies past
    // the 100 given to GetRate.
    r = r > 100.0f ? 0.0f : r + 0.5f;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_RateInterpole);
