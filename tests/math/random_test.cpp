// The random streams: the pinned sequence, apart streams, and the ranged and percent draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "math/random.h"

// The stream's first draws from three seeds, worked out apart from the game's code (the Weyl step
// 0x9E3779B9 and the 32-bit finaliser of MurmurHash3, in unbounded integers masked to 32 bits):
// the native and the browser build, on any C library, must draw exactly these.
TEST(Random, EveryBuildDrawsThePinnedSequence) {
  struct Case {
    std::uint32_t seed;
    std::uint32_t draws[6];
  };
  const Case cases[] = {
      {0u, {2462723854u, 1020716019u, 454327756u, 1275600319u, 1215922603u, 3678440605u}},
      {1u, {2527132011u, 314344336u, 2535364964u, 2041432039u, 1495043544u, 3445983177u}},
      {20270104u, {2048491106u, 466461586u, 1558299052u, 2349506587u, 2479437806u, 4068672393u}},
  };
  for (const Case& c : cases) {
    RandomStream s;
    SeedStream(s, c.seed);
    for (std::uint32_t want : c.draws) EXPECT_EQ(NextRandom(s), want) << "seed " << c.seed;
  }
}

TEST(Random, StreamsAreApartAndTheSameSeedRepeats) {
  RandomStream a, b;
  SeedStream(a, 42);
  SeedStream(b, 42);
  const std::uint32_t first = NextRandom(a);
  // Draws from another stream leave this one where it was.
  for (int i = 0; i < 100; ++i) NextRandom(effects_random);
  EXPECT_EQ(NextRandom(b), first);
  EXPECT_EQ(NextRandom(a), NextRandom(b));
  SeedStream(a, 43);
  SeedStream(b, 42);
  EXPECT_NE(NextRandom(a), NextRandom(b));
}

TEST(Random, RandIntvfGivesMultiplesOfTheResolutionWithinRange) {
  RandomStream s;
  SeedStream(s, 5);
  bool seen_low = false, seen_high = false;
  for (int i = 0; i < 2000; ++i) {
    float v = rand_intvf(s, 0.0f, 1.0f, 10.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float tenths = v * 10.0f;
    EXPECT_NEAR(tenths, std::round(tenths), 1e-4f) << v;
    seen_low |= v == 0.0f;
    seen_high |= v == 1.0f;
    EXPECT_EQ(rand_intvf(s, 5.0f, 5.0f, 1.0f), 5.0f);
  }
  EXPECT_TRUE(seen_low && seen_high);  // both ends are inclusive
}

TEST(Random, RandIntvfAndChanceDrawOneRemainderEach) {
  for (std::uint32_t seed : {42u, 7u, 1000u}) {
    RandomStream s, copy;
    SeedStream(s, seed);
    SeedStream(copy, seed);
    const std::uint32_t k1 = NextRandom(copy) % 101, k2 = NextRandom(copy) % 101, d = NextRandom(copy) % 100;
    EXPECT_EQ(rand_intvf(s, 0.0f, 100.0f, 1.0f), static_cast<float>(k1)) << seed;
    EXPECT_EQ(rand_intvf(s, 0.0f, 10.0f, 10.0f), static_cast<float>(k2) / 10.0f) << seed;
    EXPECT_EQ(Chance(s, 30), d < 30u) << seed;
    EXPECT_EQ(NextRandom(s), NextRandom(copy)) << "each drew more than once";
  }
}

TEST(Random, RandIntvfBelowMinGivesMinAndDrawsNothing) {
  RandomStream s, copy;
  SeedStream(s, 9);
  SeedStream(copy, 9);
  // max - min = -1 with resolution 1 would take a remainder by zero; others would be negative.
  const float cases[][3] = {{5, 4, 1}, {5, 3, 1}, {0, -10, 100}, {2, 1, 0.5f}};
  for (const auto& c : cases) {
    EXPECT_EQ(rand_intvf(s, c[0], c[1], c[2]), c[0]);
  }
  EXPECT_EQ(NextRandom(s), NextRandom(copy));
  float big = rand_intvf(s, 0.0f, 1e30f, 1e10f);  // a count of steps beyond int stays in range
  EXPECT_GE(big, 0.0f);
  EXPECT_LE(big, 1e30f);
  EXPECT_EQ(RandomBelow(s, 0), 0);
  EXPECT_EQ(RandomBelow(s, -3), 0);
}

TEST(Random, ChanceClampsItsPercent) {
  RandomStream s;
  SeedStream(s, 11);
  int hits50 = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(Chance(s, -5));
    EXPECT_FALSE(Chance(s, 0));
    EXPECT_TRUE(Chance(s, 100));
    EXPECT_TRUE(Chance(s, 150));
    hits50 += Chance(s, 50) ? 1 : 0;
  }
  EXPECT_GT(hits50, 350);
  EXPECT_LT(hits50, 650);
}
