// The blink of a seated rabbit: eyes open for 2.5 s, shut for 0.1 s, stepped by the frame time.
#pragma once

constexpr float kBlinkOpenSeconds = 2.5f;  // the first phase: every blink starts with open eyes
constexpr float kBlinkShutSeconds = 0.1f;

// One frame of a blink: runs `left` down by frame_seconds; once it has passed 0 the eyes toggle
// (`shut`) and the next phase begins.
void StepBlink(bool& shut, float& left);
