// The blink timer: the open and shut phases in turn, driven by the frame time.
#include "math/blink.h"

#include "math/frame_time.h"

void StepBlink(bool& shut, float& left) {
  left = left - frame_seconds;
  if (left < 0.0f) {
    shut = !shut;
    left = shut ? kBlinkShutSeconds : kBlinkOpenSeconds;
  }
}
