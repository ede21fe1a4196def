// The frame time every time-driven helper reads; the frame loop measures it.
#include "math/frame_time.h"

float global_time = 0.0f;
