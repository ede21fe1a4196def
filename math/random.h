// Random streams: a small generator of our own whose whole state is one word, and the ranges the game draws with it.
#pragma once

#include <cstdint>

// One stream of random numbers. The same seed gives the same sequence on every platform and C
// library (the browser build's too), and the state is plain data: the game keeps its stream in
// its own state (game.run.random), so a game replays and saves whole; the effects and the
// drawing draw from `effects_random`, so nothing that only shows moves the game's stream.
struct RandomStream {
  std::uint32_t state = 0;
};

// What the effects and the drawing draw from (the particles, the record lines' flicker).
extern RandomStream effects_random;

// Starts the stream over from seed: every seed, 0 included, gives a stream of its own.
void SeedStream(RandomStream& stream, std::uint32_t seed);
// The calendar time in seconds, as a seed: start-up's for a game that needs no repeat.
std::uint32_t ClockSeed();

// The next 32 random bits.
std::uint32_t NextRandom(RandomStream& stream);
// A whole number from 0 to n - 1 (0 when n is 0 or less): the next draw modulo n.
int RandomBelow(RandomStream& stream, int n);

// A random multiple of 1/resolution from min to max inclusive, from one draw. When max is below
// min there is nothing to draw from: the result is min, and nothing is drawn.
float rand_intvf(RandomStream& stream, float min, float max, float resolution);

// A range to draw from with rand_intvf, named once where a rule keeps it.
struct RandomSteps {
  float min, max;
  float resolution;  // steps a unit
};
inline float rand_intvf(RandomStream& stream, const RandomSteps& steps) {
  return rand_intvf(stream, steps.min, steps.max, steps.resolution);
}

// True with the given probability in percent (clamped to 0..100), from one draw.
bool Chance(RandomStream& stream, int percent);
