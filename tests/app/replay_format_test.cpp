// The replay text form: what is written reads back the same, and a malformed or cut-off file is
// refused with the line and the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/replay.h"
#include "support/test_paths.h"

namespace {

// These tests check the replay text form in both directions, comparing replays in memory with
// SameReplay, which stops at the first difference in the settings, a frame time or an event.
// Sample builds one replay full of awkward values; it is written, read back and compared, and it
// also fills the target of reads that must fail, so that a partial write would show. The other
// tests feed ReadReplay text by hand: defaults, a table of refusals, and each shorter prefix of a
// recorded case.
bool SameReplay(const Replay& a, const Replay& b) {
  if (a.seed != b.seed || a.width != b.width || a.height != b.height || a.carrots != b.carrots ||
      a.frames.size() != b.frames.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    const ReplayFrame& f = a.frames[i];
    const ReplayFrame& g = b.frames[i];
    // The event counts must match before the inner loop, which indexes g.events with the size of
    // f.events.
    if (f.nanoseconds != g.nanoseconds || f.events.size() != g.events.size()) return false;
    for (std::size_t j = 0; j < f.events.size(); ++j) {
      const ReplayEvent& e = f.events[j];
      const ReplayEvent& d = g.events[j];
      // All four fields count for every kind, so a reader that left a stray x or y on a key event
      // would fail the comparison.
      if (e.kind != d.kind || e.x != d.x || e.y != d.y || e.key != d.key) return false;
    }
  }
  return true;
}

// For kDown and kUp, x carries the button number: Ev(kDown, 2) is written as "down 2".
ReplayEvent Ev(ReplayEvent::Kind kind, int x = 0, int y = 0, unsigned char key = 0) {
  ReplayEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.key = key;
  return e;
}

// Every kind of event, both button numbers, keys that need a code, runs of empty frames.
Replay Sample() {
  Replay r;
  r.seed = 123456789;
  r.width = 640;
  r.height = 480;
  r.carrots = 99;
  r.frames.resize(9);
  r.frames[0].nanoseconds = 0;
  // The pointer may lie outside the 640 by 480 window, so a negative x and a y past the bottom
  // edge must survive.
  r.frames[0].events = {Ev(ReplayEvent::kMove, -5, 700), Ev(ReplayEvent::kDown)};
  r.frames[1].nanoseconds = 16666667;
  r.frames[1].events = {Ev(ReplayEvent::kUp), Ev(ReplayEvent::kDown, 2), Ev(ReplayEvent::kUp, 1)};
  r.frames[2].nanoseconds = 100000000;
  // A space separates words and '#' starts a numeric key code, so neither could stand for itself
  // after "key"; 0 and 255 are the ends of the byte range.
  r.frames[2].events = {Ev(ReplayEvent::kKey, 0, 0, 'r'), Ev(ReplayEvent::kKey, 0, 0, ' '),
                        Ev(ReplayEvent::kKey, 0, 0, '#'), Ev(ReplayEvent::kKey, 0, 0, 255),
                        Ev(ReplayEvent::kKey, 0, 0, 0)};
  // Frames 3 to 7 have equal times and no events, which lets the writer fold them into "idle 5
  // 0.05".
  for (int i = 3; i < 8; ++i) r.frames[static_cast<std::size_t>(i)].nanoseconds = 50000000;
  r.frames[8].nanoseconds = 1;
  return r;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
  const Replay r = Sample();
  const std::string text = WriteReplay(r);
  Replay back;
  std::string error;
  ASSERT_TRUE(ReadReplay(text, back, error)) << error << "\n" << text;
  EXPECT_TRUE(SameReplay(r, back)) << text;
  // Writing the replay that was read must give identical text, so one replay has one written form.
  EXPECT_EQ(WriteReplay(back), text);
  // The empty frames of one length are one line; the times read as written, to the nanosecond.
  EXPECT_NE(text.find("\nidle 5 0.05\n"), std::string::npos) << text;
  // Button 0 is left out of the text, while 1 and 2 are spelled out.
  EXPECT_NE(text.find("\nframe 0.016666667 up down 2 up 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nframe 0.000000001\n"), std::string::npos) << text;
}

TEST(ReplayFormat, HandWrittenFileWithCommentsAndDefaults) {
  Replay r;
  std::string error;
  // Comments and a blank line may precede the header, and the carriage return after it is
  // accepted. With no "window" or "carrots" line the defaults checked below apply.
  ASSERT_TRUE(ReadReplay("# a comment\n\ntarrowby-replay 1\r\nseed 3\n  # indented comment\n"
                         "frame 0.1 move 1 2 key #114\nidle 2 0\n",
                         r, error))
      << error;
  EXPECT_EQ(r.seed, 3u);
  EXPECT_EQ(r.width, 512);
  EXPECT_EQ(r.height, 512);
  EXPECT_EQ(r.carrots, 0);
  // One "frame" line plus "idle 2" gives three frames.
  ASSERT_EQ(r.frames.size(), 3u);
  EXPECT_EQ(r.frames[0].nanoseconds, 100000000u);
  ASSERT_EQ(r.frames[0].events.size(), 2u);
  EXPECT_EQ(r.frames[0].events[1].key, 'r');
  EXPECT_TRUE(r.frames[2].events.empty());
}

TEST(ReplayFormat, MalformedLinesAreRefusedWithTheLineAndTheReason) {
  const std::string head = "tarrowby-replay 1\nseed 1\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "line 1: no \"tarrowby-replay 1\" line"},
      {"tarrowby-replay 2\n", "line 1: expected \"tarrowby-replay 1\""},
      {"seed 1\n", "line 1: expected \"tarrowby-replay 1\""},
      {"tarrowby-replay 1\n", "line 1: no \"seed\" line"},
      {"tarrowby-replay 1\nframe 0\n", "line 2: a frame before the \"seed\" line"},
      {"tarrowby-replay 1\nseed -1\n", "line 2: \"seed\" needs one whole number"},
      {"tarrowby-replay 1\nseed 1 2\n", "line 2: \"seed\" needs one whole number"},
      {head + "window 0 10\n", "line 3: \"window\" needs a width and a height"},
      {head + "carrots 100\n", "line 3: \"carrots\" needs one whole number from 0 to 99"},
      {head + "frame 0\ncarrots 5\n", "line 4: \"carrots\" must come before the first frame"},
      {head + "frame\n", "line 3: \"frame\" needs its time"},
      {head + "frame 0.2\n", "line 3: \"frame\" needs its time"},
      {head + "frame 0.0000000001\n", "line 3: \"frame\" needs its time"},
      {head + "frame -0.01\n", "line 3: \"frame\" needs its time"},
      {head + "frame .5\n", "line 3: \"frame\" needs its time"},
      {head + "frame 0.01x\n", "line 3: \"frame\" needs its time"},
      {head + "frame 0 move 5\n", "line 3: \"move\" needs two whole numbers"},
      {head + "frame 0 move 5 y\n", "line 3: \"move\" needs two whole numbers"},
      {head + "frame 0 move 100001 0\n", "line 3: \"move\" needs two whole numbers"},
      {head + "frame 0 move 99999999999999999999 0\n", "line 3: \"move\" needs two whole numbers"},
      {head + "frame 0 down 3\n", "line 3: the button after \"down\" must be 0, 1 or 2"},
      {head + "frame 0 key\n", "line 3: \"key\" needs a character"},
      {head + "frame 0 key ab\n", "line 3: bad key \"ab\""},
      {head + "frame 0 key #256\n", "line 3: bad key \"#256\""},
      {head + "frame 0 key #-1\n", "line 3: bad key \"#-1\""},
      {head + "frame 0 jump\n", "line 3: unknown event \"jump\""},
      {head + "idle 0 0.01\n", "line 3: \"idle\" needs a count"},
      {head + "idle 5\n", "line 3: \"idle\" needs a count"},
      {head + "idle 1000000 0\nidle 1 0\n", "line 4: more than 1000000 frames"},
      {head + "wait 5\n", "line 3: unknown line \"wait\""},
  };
  for (const Case& c : cases) {
    Replay r = Sample();
    std::string error;
    EXPECT_FALSE(ReadReplay(c.text, r, error)) << c.text;
    // Only the start of the message is compared, so the reader may add detail after the listed
    // text.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    EXPECT_TRUE(SameReplay(r, Sample())) << "a refused file changed the replay: " << c.text;
  }
}

// Every cut of a real case either reads (a cut at a line's end, or one that leaves a shorter
// valid time or number) or is refused with its line; none crashes or reads past its end. A cut
// inside the header or before the seed is always refused.
TEST(ReplayFormat, EveryTruncatedCopyOfACaseIsReadOrRefusedCleanly) {
  // Binary mode keeps the bytes as stored, so each cut falls at a true file offset.
  std::ifstream in(SourceDir() + "/tests/replay/cases/build_and_bait.replay", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(text.size(), 200u);
  // The + 1 steps over the newline before "seed", so the outer search finds the one that ends the
  // seed line.
  const std::size_t seed_end = text.find('\n', text.find("\nseed ") + 1);
  ASSERT_NE(seed_end, std::string::npos);
  Replay whole;
  std::string error;
  ASSERT_TRUE(ReadReplay(text, whole, error)) << error;
  std::size_t refused = 0;
  for (std::size_t n = 0; n < text.size(); ++n) {
    Replay r;
    error.clear();
    const bool ok = ReadReplay(text.substr(0, n), r, error);
    // The cut at seed_end - 1 drops only the last character of the seed line and is not judged: a
    // seed of 12 would become 1, still a whole number.
    if (n < seed_end - 1) {
      EXPECT_FALSE(ok) << "cut at " << n;
    }
    if (ok) {
      EXPECT_LE(r.frames.size(), whole.frames.size()) << "cut at " << n;
    } else {
      ++refused;
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // message begins with "line ".
      EXPECT_EQ(error.rfind("line ", 0), 0u) << "cut at " << n << ": " << error;
    }
  }
  // Cutting "move 640 463" after "move 640" is one of the refusals.
  const std::size_t move = text.find("move 640 463");
  ASSERT_NE(move, std::string::npos);
  Replay r;
  // "move 640 " is nine characters long, so the copy ends just before the y value.
  EXPECT_FALSE(ReadReplay(text.substr(0, move + 9), r, error));
  // The cuts before the seed's end account for seed_end - 1 refusals, so passing needs further
  // ones among the later lines.
  EXPECT_GT(refused, seed_end);
}

TEST(ReplayFormat, MissingFileIsReported) {
  Replay r = Sample();
  std::string error;
  const std::string path = ScratchDir("replay-missing") + "/none.replay";
  EXPECT_FALSE(LoadReplayFile(path, r, error));
  // No line was read, so the message names the path instead of a line number.
  EXPECT_EQ(error, path + ": cannot be opened");
  EXPECT_TRUE(SameReplay(r, Sample()));
}

}  // namespace
