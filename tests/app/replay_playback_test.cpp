// Playback: every frame sees exactly its recorded time, across the clock's 32-bit wrap, and the
// events reach the input state before their frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "app/frame.h"
#include "app/init.h"
#include "app/input.h"
#include "app/replay.h"
#include "support/replay_support.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

namespace {

TEST(ReplayPlayback, EachFrameSeesItsRecordedTimeAndItsEvents) {
  if (!HaveGameData()) GTEST_SKIP() << "no data folder at " << DataDir();
  Replay r;
  std::string error;
  // 0.1 s frames carry the clock past 2^32 ns twice; the last frames are short and uneven.
  std::string text = "tarrowby-replay 1\nseed 5\nframe 0.025 move 10 20\nidle 100 0.1\n"
                     "frame 0.016667 move 30 40 down\nframe 0 up key r\nframe 0.000001\nframe 0.1\n";
  ASSERT_TRUE(ReadReplay(text, r, error)) << error;
  const std::string data = PrivateDataCopy("replay-clock");
  ChildResult seen = RunInChild("replay-clock", [&]() -> std::string {
    if (!getenv("DISPLAY")) return "ERROR: no X display";
    RequireGLContext();
    if (chdir(data.c_str()) != 0) return "ERROR: no data copy";
    init();
    std::string out;
    char line[160];
    BeginReplay(r);
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
      // The time this frame reads; the input state it read is left as the frame found it.
      const float time_before = frame_seconds;
      PlayReplayFrame(r, i);
      if (i == 0 || i >= 100) {
        std::snprintf(line, sizeof line, "%zu %.9g %g %g %d\n", i, static_cast<double>(time_before),
                      static_cast<double>(input_record.pointer_x), static_cast<double>(input_record.pointer_y),
                      input_record.button_down ? 1 : 0);
        out += line;
      } else if (time_before != 0.1f) {
        std::snprintf(line, sizeof line, "%zu wrong time %.9g\n", i, static_cast<double>(time_before));
        out += line;
      }
    }
    EndReplay();
    return out;
  });
  ASSERT_TRUE(seen.ok) << seen.text;
  // Each frame reads the float of its recorded decimal. Frame 100 is the last of the 0.1 s run;
  // frame 101 the press; 102 the release.
  char expected[400];
  std::snprintf(expected, sizeof expected,
                "0 %.9g 10 20 0\n100 %.9g 10 20 0\n101 %.9g 30 40 1\n102 0 30 40 0\n103 %.9g 30 40 0\n"
                "104 %.9g 30 40 0\n",
                static_cast<double>(0.025f), static_cast<double>(0.1f), static_cast<double>(0.016667f),
                static_cast<double>(0.000001f), static_cast<double>(0.1f));
  EXPECT_EQ(seen.text, expected);
}

}  // namespace
