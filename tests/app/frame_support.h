// Drives whole frames of the game loop in the shared test window with a clock the test controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/play_recorder.h"

// Test clock and recorders; reset by InstallFrameDriver().
extern std::uint64_t test_clock_ns;           // what the frame clock reads
extern std::vector<float> frame_times_seen;   // frame_seconds as each frame used it
extern std::vector<RecordedPlay> plays;       // every play in the click slot, none loaded or heard

// Opens the test window and puts in the test clock and the play recorder. With warm_up it runs one
// frame so that the clock's previous reading is the test clock's.
void InstallFrameDriver(bool warm_up = true);
void RemoveFrameDriver();

// Runs one display() frame that lasts the given nanoseconds of the test clock.
void RunFrame(std::uint64_t duration_ns = 16000000);

// True when the pixel read back from the last frame is (nearly) pure red.
bool IsRed(int x, int y);
