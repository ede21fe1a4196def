// The two random helpers, both drawing from the standard library's single generator.
#pragma once

// A random multiple of 1/resolution from min to max inclusive. Seeds the generator from the
// calendar time at its first call. When max is below min there is nothing to draw from: the
// result is min.
float rand_intvf(float min, float max, float resolution);

// True with the given probability in percent (clamped to 0..100).
bool Chance(int percent);
