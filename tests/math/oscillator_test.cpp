// The oscillator: its swing between low and high, its phase at its frequency, its wrap and its set.
#include <gtest/gtest.h>

#include <cmath>

#include "math/frame_time.h"
#include "math/oscillator.h"

namespace {
// Runs frames of the given length through the oscillator, restoring the frame time afterwards.
void RunFrames(Oscillator& o, float frame, int count) {
  const float saved = frame_seconds;
  frame_seconds = frame;
  for (int i = 0; i < count; ++i) {
    o.simulate();
  }
  frame_seconds = saved;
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

TEST(Oscillator, HugeStepEndsWithinRange) {
  Oscillator o(0.0f, 1.0f, 1e30f);
  RunFrames(o, 0.1f, 1);
  EXPECT_LE(o.phase, 360.0f);
  EXPECT_GE(o.phase, 0.0f);
}
