// Oscillator, interpolation, the random helpers and the geometric helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/frame.h"
#include "math/oscillator.h"
#include "math/geometry.h"
#include "math/interpolation.h"
#include "math/random.h"
#include "math/truncate.h"

namespace {
// Runs frames of the given length through the oscillator, restoring the frame time afterwards.
void RunFrames(Oscillator& o, float frame, int count) {
  const float saved = global_time;
  global_time = frame;
  for (int i = 0; i < count; ++i) {
    o.simulate();
  }
  global_time = saved;
}
}  // namespace

TEST(Oscillator, QuarterPeriodsReachHighLowAndMidpoint) {
  Oscillator o(0.3f, 0.5f, 0.5f);
  EXPECT_EQ(o.high, 0.5f);
  EXPECT_EQ(o.low, 0.3f);
  EXPECT_FLOAT_EQ(static_cast<float>(o), 0.4f);
  RunFrames(o, 0.05f, 10);  // 0.5 s
  EXPECT_NEAR(o.phase, 90.0f, 1e-3f);
  EXPECT_NEAR(o.signal(), 0.5f, 1e-6f);
  RunFrames(o, 0.05f, 20);  // 1.5 s
  EXPECT_NEAR(o.signal(), 0.3f, 1e-6f);
  RunFrames(o, 0.05f, 10);  // 2 s, one whole period
  EXPECT_NEAR(o.signal(), 0.4f, 1e-5f);
}

// What a blinking picture sees: the signal never leaves its range over a period, whatever the
// range, and meets both ends.
TEST(Oscillator, SignalSwingsBetweenLowAndHighOverAPeriod) {
  const struct {
    float low, high;
  } ranges[] = {{0.35f, 0.75f}, {0.0f, 1.0f}, {0.3f, 0.5f}};
  for (const auto& r : ranges) {
    Oscillator o(r.low, r.high, 1.0f);
    float least = r.high, most = r.low;
    for (int f = 0; f < 100; ++f) {
      RunFrames(o, 0.01f, 1);
      least = std::fmin(least, o.signal());
      most = std::fmax(most, o.signal());
      EXPECT_GE(o.signal(), r.low - 1e-6f) << r.low << ".." << r.high << " frame " << f;
      EXPECT_LE(o.signal(), r.high + 1e-6f) << r.low << ".." << r.high << " frame " << f;
    }
    EXPECT_NEAR(least, r.low, 1e-5f);
    EXPECT_NEAR(most, r.high, 1e-5f);
  }
}

TEST(Oscillator, WrapsPastThreeSixtyInOneStepAndKeepsPhaseOnSet) {
  Oscillator o(0.0f, 1.0f, 1.0f);
  RunFrames(o, 1.25f, 1);
  EXPECT_EQ(o.phase, 90.0f);
  o.phase = 0.0f;
  RunFrames(o, 1.0f, 1);
  EXPECT_EQ(o.phase, 360.0f);  // exactly 360 stays
  o.set(2.0f, 4.0f, 3.0f);
  EXPECT_EQ(o.phase, 360.0f);
  EXPECT_EQ(o.frequency, 3.0f);
  o.reset();
  EXPECT_EQ(o.phase, 0.0f);
  o.phase = -50.0f;
  RunFrames(o, 0.0f, 1);
  EXPECT_EQ(o.phase, -50.0f);  // a negative phase is not wrapped
}

// The phase runs at the frequency's turns a second, however the second is cut into frames.
TEST(Oscillator, PhaseRunsAtItsFrequencyWhateverTheFrames) {
  const float frames[] = {0.016f, 0.017f, 0.033f, 0.05f, 0.1f};
  for (float g : frames) {
    Oscillator o(0.0f, 1.0f, 0.25f);  // a quarter turn a second
    RunFrames(o, g, static_cast<int>(std::lround(1.0f / g)));
    EXPECT_NEAR(o.phase, 90.0f * std::lround(1.0f / g) * g, 1e-3f) << g << " s frames";
  }
}

// A rate is a per cent of the whole, and a per cent picks that share of the way from a to b.
TEST(Interpolation, RatesArePerCentsAndPickTheirShareOfTheWay) {
  EXPECT_FLOAT_EQ(GetRate(0.0f, 91.0f), 0.0f);
  EXPECT_FLOAT_EQ(GetRate(45.5f, 91.0f), 50.0f);
  EXPECT_FLOAT_EQ(GetRate(91.0f, 91.0f), 100.0f);
  EXPECT_FLOAT_EQ(RateInterpole(30.0f, 90.0f, 0.0f), 30.0f);
  EXPECT_FLOAT_EQ(RateInterpole(30.0f, 90.0f, 50.0f), 60.0f);
  EXPECT_FLOAT_EQ(RateInterpole(30.0f, 90.0f, 100.0f), 90.0f);
  // From a towards b, never back, and from b down to a just as well.
  float last = RateInterpole(0.35f, 0.75f, 0.0f), down_last = RateInterpole(0.75f, 0.35f, 0.0f);
  for (float rate = 1.0f; rate <= 100.0f; rate += 1.0f) {
    EXPECT_GE(RateInterpole(0.35f, 0.75f, rate), last) << rate;
    EXPECT_LE(RateInterpole(0.75f, 0.35f, rate), down_last) << rate;
    last = RateInterpole(0.35f, 0.75f, rate);
    down_last = RateInterpole(0.75f, 0.35f, rate);
  }
}

TEST(Oscillator, HugeStepEndsWithinRange) {
  Oscillator o(0.0f, 1.0f, 1e30f);
  RunFrames(o, 0.1f, 1);
  EXPECT_LE(o.phase, 360.0f);
  EXPECT_GE(o.phase, 0.0f);
}

TEST(Interpolation, ProportionalFormsTheProductFirst) {
  EXPECT_EQ(proportional(1024.0f, 512.0f, 1024.0f), 512.0f);
  EXPECT_EQ(proportional(640.0f, 512.0f, 320.0f), 256.0f);
  // 512 * 3 / 7 versus 512 * (3 / 7): the product first gives the correctly rounded quotient.
  EXPECT_EQ(proportional(7.0f, 512.0f, 3.0f), 1536.0f / 7.0f);
}

TEST(Interpolation, RateInterpoleAndGetRate) {
  struct Case { float a, b, rate, out; };
  const Case lerp[] = {{10, 20, 50, 15}, {10, 20, 150, 25}, {10, 20, 0, 10}, {10, 20, 100, 20}, {10, 20, -50, 5}};
  for (const Case& c : lerp) {
    EXPECT_FLOAT_EQ(RateInterpole(c.a, c.b, c.rate), c.out) << c.rate;
  }
  struct RateCase { float value, total, out; };
  const RateCase rates[] = {{50, 200, 25}, {300, 200, 100}, {-1, 10, 0}, {5, 0, 100}, {-5, 0, 0}};
  for (const RateCase& c : rates) {
    EXPECT_EQ(GetRate(c.value, c.total), c.out) << c.value << "/" << c.total;
  }
  EXPECT_TRUE(std::isnan(GetRate(0.0f, 0.0f)));
}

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

TEST(Geometry, OppositeSign) {
  struct Case { float a, b; bool out; };
  const Case cases[] = {{-1, 0, true}, {0, -1, true}, {0, 0, false}, {-1, -2, false}, {3, 4, false}, {-0.5f, 2, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(OppositeSign(c.a, c.b), c.out) << c.a << "," << c.b;
  }
}

TEST(Geometry, SlopeAndDistance) {
  EXPECT_FLOAT_EQ(SlopeV3F(vector3f(1, 0, 0), vector3f(0, 1, 0)), 90.0f);
  EXPECT_FLOAT_EQ(SlopeV3F(vector3f(0, 1, 0), vector3f(1, 0, 0)), 270.0f);
  EXPECT_FLOAT_EQ(SlopeV3F(vector3f(1, 0, 9), vector3f(0, 1, -4)), 90.0f);
  // Across the negative x axis the raw difference leaves 0..360 and is brought back.
  EXPECT_NEAR(SlopeV3F(vector3f(-1, 0.001f, 0), vector3f(-1, -0.001f, 0)), 0.11459f, 1e-3f);
  EXPECT_NEAR(SlopeV3F(vector3f(-1, -0.001f, 0), vector3f(-1, 0.001f, 0)), 359.8854f, 1e-3f);
  // The difference of the two float angles times 180 in float, divided by pi in double: for some
  // of these directions a float division rounds to another value.
  int float_division_differs = 0;
  for (float t = 0.1f; t < 3.0f; t += 0.13f) {
    const vector3f a(1.0f, 0.25f, 0.0f), b(std::cos(t), std::sin(t), 0.0f);
    const float raw = (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * 180.0f;
    if (raw < 0.0f) continue;
    EXPECT_EQ(SlopeV3F(a, b), static_cast<float>(static_cast<double>(raw) / 3.14159265358979323846)) << t;
    float_division_differs += SlopeV3F(a, b) != raw / 3.14159265f;
  }
  EXPECT_GT(float_division_differs, 0);
  EXPECT_EQ(GetDistanceBetween(0, 0, 0, 3, 4, 0), 5.0f);
  EXPECT_EQ(GetDistanceBetween(1, 2, 3, 1, 2, 3), 0.0f);
  EXPECT_EQ(GetDistanceBetween(1, 1, 1, -1, -1, 0), 3.0f);
}

// The two policies differ only where no int holds the value: zero for the pointer mapping,
// the nearer end of int for the button tests and the emitter.
TEST(Truncate, TowardZeroWithTwoPoliciesOutOfRange) {
  const float inf = INFINITY;
  const struct {
    float v;
    int or_zero;
    int saturating;
  } cases[] = {
      {1.9f, 1, 1},
      {-1.9f, -1, -1},
      {-0.5f, 0, 0},
      {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
      {-2147483648.0f, 0, INT_MIN},              // exactly INT_MIN, but outside the open range
      {2147483648.0f, 0, INT_MAX},
      {1e30f, 0, INT_MAX},
      {-1e30f, 0, INT_MIN},
      {inf, 0, INT_MAX},
      {-inf, 0, INT_MIN},
      {NAN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateOrZero(c.v), c.or_zero) << c.v;
    EXPECT_EQ(TruncateSaturating(c.v), c.saturating) << c.v;
  }
}
