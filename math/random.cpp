// The random streams: a Weyl sequence through a 32-bit mixer, and the game's draws on it.
#include "math/random.h"

#include <climits>
#include <ctime>

RandomStream effects_random;

void SeedStream(RandomStream& stream, std::uint32_t seed) { stream.state = seed; }

std::uint32_t ClockSeed() { return static_cast<std::uint32_t>(std::time(nullptr)); }

std::uint32_t NextRandom(RandomStream& stream) {
  // The state steps by the golden ratio's odd constant (it visits every value before it repeats),
  // and the mixer spreads every bit of it over the result. Unsigned arithmetic wraps the same way
  // on every platform.
  std::uint32_t z = (stream.state += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

int RandomBelow(RandomStream& stream, int n) {
  if (n <= 0) return 0;
  return static_cast<int>(NextRandom(stream) % static_cast<std::uint32_t>(n));
}

float rand_intvf(RandomStream& stream, float min, float max, float resolution) {
  float steps = (max - min) * resolution;
  // Below min (or not a number) there is no step to draw: give min, and never divide by zero.
  if (!(steps >= 0.0f)) {
    return min;
  }
  // A count of steps beyond int is held at the largest count the remainder can take.
  int n = steps < static_cast<float>(INT_MAX - 128) ? static_cast<int>(steps) : INT_MAX - 1;
  int k = RandomBelow(stream, n + 1);
  return min + static_cast<float>(k) / resolution;
}

bool Chance(RandomStream& stream, int percent) {
  if (percent < 0) {
    percent = 0;
  }
  if (percent > 100) {
    percent = 100;
  }
  return RandomBelow(stream, 100) < percent;
}
