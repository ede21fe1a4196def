// Oscillator: a sine wave driven by the frame clock that makes things blink and pulse.
#pragma once

struct Oscillator {
  float high;       // the value at the crest
  float low;        // the value at the trough
  float phase;      // degrees; starts at 0, kept at or below 360 by simulate()
  float frequency;  // cycles per second

  // Note the order: low first, although high is stored first.
  Oscillator(float low, float high, float frequency);

  void set(float low, float high, float frequency);  // the phase is kept
  void reset();                                      // phase = 0
  void simulate();                                   // advances by one frame of frame_seconds
  float signal() const;                              // the current value
  operator float() const { return signal(); }
};
