// The two random helpers, both drawing from the standard library's single generator, and the
// ranges the game draws with them.
#pragma once

// A random multiple of 1/resolution from min to max inclusive. Seeds the generator from the
// calendar time at its first call (unless SeedRandom came first). When max is below min there is
// nothing to draw from: the result is min.
float rand_intvf(float min, float max, float resolution);

// A range to draw from with rand_intvf, named once where a rule keeps it.
struct RandomSteps {
  float min, max;
  float resolution;  // steps a unit
};
inline float rand_intvf(const RandomSteps& steps) {
  return rand_intvf(steps.min, steps.max, steps.resolution);
}

// Seeds the generator from the calendar time in seconds: start-up does, and rand_intvf once more
// at its first call.
void SeedRandomFromClock();

// Seeds the generator for a run that must repeat (a replay, a test). rand_intvf's own seeding
// counts as done, so it can never come after this seed and undo it.
void SeedRandom(unsigned int seed);

// True with the given probability in percent (clamped to 0..100).
bool Chance(int percent);
