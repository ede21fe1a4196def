// The frame time every time-driven helper reads; the frame loop measures it.
#include "math/frame_time.h"

float frame_seconds = 0.0f;
