// Sign test, slope between two directions, distance between two points. The game calls none of them.
#pragma once

#include "math/vector3.h"

// True when exactly one of a and b is negative (zero counts as positive).
bool OppositeSign(float a, float b);

// The angle in degrees, 0 to 360, by which the direction of b in the x-y plane lies beyond a's.
// Nothing calls it.
float SlopeV3F(vector3f a, vector3f b);

float GetDistanceBetween(float x1, float y1, float z1, float x2, float y2, float z2);
