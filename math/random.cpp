// The random helpers on the standard library's generator.
#include "math/random.h"

#include <climits>
#include <cstdlib>
#include <ctime>

namespace {
bool instance_seed = false;  // rand_intvf has seeded the generator (or SeedRandom has); never cleared
}  // namespace

void SeedRandomFromClock() { std::srand(static_cast<unsigned int>(std::time(nullptr))); }

void SeedRandom(unsigned int seed) {
  instance_seed = true;
  std::srand(seed);
}

float rand_intvf(float min, float max, float resolution) {
  if (!instance_seed) {
    SeedRandomFromClock();
  }
  instance_seed = true;

  float steps = (max - min) * resolution;
  // Below min (or not a number) there is no step to draw: give min, and never divide by zero.
  if (!(steps >= 0.0f)) {
    return min;
  }
  // A count of steps beyond int is held at the largest count the remainder can take.
  int n = steps < static_cast<float>(INT_MAX - 128) ? static_cast<int>(steps) : INT_MAX - 1;
  int k = std::rand() % (n + 1);
  return min + static_cast<float>(k) / resolution;
}

bool Chance(int percent) {
  if (percent < 0) {
    percent = 0;
  }
  if (percent > 100) {
    percent = 100;
  }
  int d = std::rand() % 100;
  return d < percent;
}
