// The frame driver for the app tests: test clock, play recorder and pixel helpers.
#include "frame_support.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "app/clock.h"
#include "app/frame.h"
#include "audio/sound_engine.h"
#include "support/gl_context.h"

std::uint64_t test_clock_ns = 0;
std::vector<float> frame_times_seen;
std::vector<RecordedPlay> plays;

namespace {
std::uint64_t ReadTestClock() {
  // The frame reads the clock at its very end, so frame_seconds still holds what the frame used.
  frame_times_seen.push_back(frame_seconds);
  return test_clock_ns;
}

bool RecordPlay(int slot, const char* file, bool loop, float gain) {
  // The screens drawn under the cursor play sounds of their own (the menu's buttons); only the
  // frame loop's click, in slot 7, is under test here.
  if (slot == 7) {
    plays.push_back(RecordedPlay{slot, file, loop, gain});
  }
  return false;
}
}  // namespace


void InstallFrameDriver(bool warm_up) {
  RequireGLContext();
  SetClockSource(ReadTestClock);
  SetPlayHook(RecordPlay);
  if (warm_up) {
    RunFrame();
  }
  frame_times_seen.clear();
  plays.clear();
}

void RemoveFrameDriver() {
  SetClockSource(nullptr);
  SetPlayHook(nullptr);
}

void RunFrame(std::uint64_t duration_ns) {
  test_clock_ns += duration_ns;
  display();
}

bool IsRed(int x, int y) {
  TestPixel p = ReadTestPixel(x, y);
  return p.r > 200 && p.g < 60 && p.b < 60;
}
