// Oscillator: the phase advanced by the frame time and the sine value between low and high.
#include "math/oscillator.h"

#include <cmath>

#include "math/frame_time.h"

namespace {
// Above this phase subtracting 360 is no longer exact in float and, far enough up, no longer
// changes the value at all; such a phase is brought into range with one remainder instead of a
// loop that would never end.
const float kLoopLimit = 360.0f * 16777216.0f;
}  // namespace

Oscillator::Oscillator(float low_, float high_, float frequency_) {
  set(low_, high_, frequency_);
  reset();
}

void Oscillator::set(float low_, float high_, float frequency_) {
  low = low_;
  high = high_;
  frequency = frequency_;
}

void Oscillator::reset() { phase = 0.0f; }

void Oscillator::simulate() {
  phase = phase + frame_seconds * frequency * 360.0f;
  if (phase > kLoopLimit) {
    phase = std::fmod(phase, 360.0f);  // infinity gives not-a-number, which ends the loop below
  }
  while (phase > 360.0f) {
    phase = phase - 360.0f;
  }
}

float Oscillator::signal() const {
  const double kPi = 3.14159265358979323846;
  float s = static_cast<float>(std::sin(static_cast<double>(phase) * kPi / 180.0));
  return (high / 2.0f) * (s + 1.0f) + low - (low / 2.0f) * (s + 1.0f);
}
