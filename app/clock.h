// The frame clock: our monotonic nanosecond clock and the frame-length reading built on it.
#pragma once

#include <cstdint>

// Nanoseconds from the system's monotonic clock (clock_gettime with CLOCK_MONOTONIC).
std::uint64_t MonotonicNanoseconds();

// Stores the seconds elapsed since the previous call into out (0 when the clock went back).
// Only the low 32 bits of the clock are kept, so gaps are taken modulo 2^32 ns, read as signed.
void GetGlobalTime(float& out);

// Test seam: when set, GetGlobalTime reads this instead of MonotonicNanoseconds(); nullptr
// restores the real clock.
using ClockSource = std::uint64_t (*)();
void SetClockSource(ClockSource source);
