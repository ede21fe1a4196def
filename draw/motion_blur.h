// Motion blur from a stack of the last frames' screen captures. Never called by the game.
#pragma once

// Captures the frame drawn so far, keeps the last `frames` captures and draws them blended,
// a tenth each, over a cleared screen of width x height pixels.
void PerformMotionBlur(unsigned int frames, int width, int height);
