// The random helpers on the standard library's generator.
#include "math/random.h"

#include <climits>
#include <cstdlib>
#include <ctime>

float rand_intvf(float min, float max, float resolution) {
  static bool instance_seed = false;  // set at the first call, never cleared
  if (!instance_seed) {
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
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
