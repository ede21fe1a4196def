// The frame clock: CLOCK_MONOTONIC in nanoseconds, and the 32-bit frame-length reading.
#include "app/clock.h"

#include <time.h>

namespace {
ClockSource g_clock_source = nullptr;  // set by tests only; nullptr means the real clock
}

std::uint64_t MonotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

void SetClockSource(ClockSource source) { g_clock_source = source; }

namespace {
// The low 32 bits read as a signed number, without relying on how a cast wraps.
std::int32_t AsSigned32(std::uint32_t u) {
  return u < 0x80000000u ? static_cast<std::int32_t>(u)
                         : static_cast<std::int32_t>(static_cast<std::int64_t>(u) - 0x100000000ll);
}
}  // namespace

void GetGlobalTime(float& out) {
  static std::int32_t lastTickCount = 0;  // low 32 bits of the clock at the previous call
  std::uint64_t ticks = g_clock_source ? g_clock_source() : MonotonicNanoseconds();
  std::uint32_t now = static_cast<std::uint32_t>(ticks);
  std::int32_t d = AsSigned32(now - static_cast<std::uint32_t>(lastTickCount));
  out = static_cast<float>(static_cast<double>(d) / 1000000000.0);
  if (out < 0.0f) {
    out = 0.0f;
  }
  lastTickCount = AsSigned32(now);
}
