// Particle emitter benchmarks without drawing: bursts, the flight of many particles, and reading.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fx/effect.h"
#include "fx/particle_emitter.h"

namespace {

KelvaneParticlesFX BusyEmitter() {
  KelvaneParticlesFX e;
  e.enabled = true;
  e.particles_limit = 1 << 30;
  e.spawn_position_min = {-1, -1, -1};
  e.spawn_position_max = {1, 1, 1};
  e.spawn_direction_min = {-1, -1, -1};
  e.spawn_direction_max = {1, 1, 1};
  e.speed_min = 1;
  e.speed_max = 3;
  e.timelife_min = 0.5f;
  e.timelife_max = 2.0f;
  e.acceleration = {0, -9.8f, 0};
  return e;
}

// One burst of n particles (16 random draws each) into an emptied list.
void BM_Burst(benchmark::State& state) {
  KelvaneParticlesFX e = BusyEmitter();
  e.spawn_count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    e.particles.clear();
    e.spawn_particle(17.0f);
    benchmark::DoNotOptimize(e.particles.back().position.x);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Burst)->Arg(10)->Arg(1000);

// One frame's removal of the dead and flight of every live particle, as render does it.
void BM_FlightOfManyParticles(benchmark::State& state) {
  KelvaneParticlesFX e = BusyEmitter();
  e.spawn_count = static_cast<int>(state.range(0));
  e.spawn_particle(17.0f);
  for (auto _ : state) {
    e.particles.remove_if(dead_particle);
    for (KelvaneParticlesFX::Particle& p : e.particles) {
      e.move_particle(p, 0.0f, 8.5f);  // no time passes, so the list keeps its size
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlightOfManyParticles)->Arg(1000)->Arg(100000);

// Reading an effect file of eight blocks with 32 x 32 textures.
void BM_ReadEffectFile(benchmark::State& state) {
  std::string path = "/tmp/tarrowby_bench_particles_" + std::to_string(getpid()) + ".kfx";
  std::string text = "KFX\nver: 2\n";
  for (int b = 0; b < 8; ++b) {
    text += "texture: 32 32 1\n";
    for (int i = 0; i < 32 * 32 * 4; ++i) {
      text += std::to_string(i % 256) + (i % 16 == 15 ? "\n" : " ");
    }
    text += "particles_limit: 100\nspawn_time: 0.02 0.05\nspawn_particles: 1 3\n"
            "spawn_position: -0.1 -0.1 0 0.1 0.1 0\nspawn_direction: -1 -1 0 1 1 0\n"
            "particles_acceleration: 0 -2 0\nparticles_rotation: 0 360\nparticle_random_rot: 0\n"
            "particles_speed: 1 2\nparticles_timelife: 0.2 0.5\nparticles_scale: 0.1 0.3\n"
            "particles_color_start: 255 200 0 255 255 100\nparticles_color_end: 255 0 0 255 50 0\n"
            "billboarding: 3\ntime_delay: 0\ntime_step: 0.3\nloop: 0\n";
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    state.SkipWithError("cannot write the effect file");
    return;
  }
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  std::vector<KFX::Block> blocks;
  for (auto _ : state) {
    if (!KFX::ReadEffectFile(path.c_str(), blocks)) {
      state.SkipWithError("the effect file did not read");
      break;
    }
    benchmark::DoNotOptimize(blocks.data());
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadEffectFile);

}  // namespace
