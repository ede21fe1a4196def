// The frame time, the time base of the oscillators and of every other time-driven helper.
#pragma once

// Length of the previous frame in seconds, 0 to 0.1. Defined in math/frame_time.cpp; the frame loop
// (app/frame.cpp) measures it, everything below the loop only reads it.
extern float frame_seconds;
