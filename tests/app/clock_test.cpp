// The frame clock: what frame_seconds each frame sees, the 0.1 s cap and the 32-bit wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "app/clock.h"
#include "app/frame.h"
#include "frame_support.h"

namespace {
struct FrameClock : ::testing::Test {
  void SetUp() override { InstallFrameDriver(); }
  void TearDown() override { RemoveFrameDriver(); }

  // Runs a frame of the given length and returns what the frame after it sees.
  float NextFrameAfter(std::uint64_t duration_ns) {
    RunFrame(duration_ns);
    RunFrame();
    return frame_times_seen.back();
  }
};

const std::uint64_t kSecond = 1000000000ull;
const std::uint64_t k2To31 = 0x80000000ull;
const std::uint64_t k2To32 = 0x100000000ull;
}  // namespace

TEST(FrameClockFirstFrame, SeesZero) {
  // Runs in a fresh process, so that this is really the program's first frame.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFrameDriver(false);
        test_clock_ns = 0x123456789ull;
        display();
        display();
        bool ok = frame_times_seen.size() == 2 && frame_times_seen[0] == 0.0f &&
                  frame_times_seen[1] >= 0.0f && frame_times_seen[1] <= 0.1f;
        // _Exit: no leak check at the end of this forked child, whose renderer and sound threads
        // the sanitizer's tracer cannot always stop (it died with signal 11 so); the parent checks.
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FrameClock, NextFrameSeesThePreviousFrameCappedAtATenth) {
  struct Case { std::uint64_t ns; float seen; };
  const Case cases[] = {
      {0, 0.0f},
      {16000000, 0.016f},
      {99999999, 0.099999999f},
      {100000000, 0.1f},
      {150000000, 0.1f},
      {kSecond / 2, 0.1f},
      {k2To31 - 1, 0.1f},       // 2.147 s, still positive on 32 bits
      {k2To31, 0.0f},           // from here up to 2^32 ns the signed gap is negative
      {3 * kSecond, 0.0f},
      {k2To32, 0.0f},           // a whole wrap reads as no time at all
      {k2To32 + 50000000, 0.05f},
  };
  for (const Case& c : cases) {
    float seen = NextFrameAfter(c.ns);
    if (c.seen == 0.0f || c.seen == 0.1f) {
      EXPECT_EQ(seen, c.seen) << c.ns << " ns";
    } else {
      EXPECT_FLOAT_EQ(seen, c.seen) << c.ns << " ns";
    }
  }
}

TEST_F(FrameClock, GapAcrossTheLow32BitBoundaryIsMeasured) {
  const std::uint64_t starts[] = {k2To32 - 5000000, 7 * k2To32 - 1, 0x7fffffff00000000ull - 3};
  for (std::uint64_t start : starts) {
    test_clock_ns = start;
    RunFrame(0);  // the clock's previous reading is now `start`
    EXPECT_FLOAT_EQ(NextFrameAfter(20000000), 0.02f) << start;
  }
}

TEST_F(FrameClock, ClockGoingBackGivesZero) {
  RunFrame(50000000);
  test_clock_ns -= 1000000;
  display();
  RunFrame();
  EXPECT_EQ(frame_times_seen.back(), 0.0f);
}

TEST(MonotonicClock, NeverGoesBack) {
  std::uint64_t a = MonotonicNanoseconds();
  std::uint64_t b = MonotonicNanoseconds();
  EXPECT_GE(b, a);
  EXPECT_GT(a, 0u);
}
