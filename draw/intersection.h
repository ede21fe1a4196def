// Segment against plane and segment against triangle tests. Never called by the game.
#pragma once

#include "math/vector3.h"

// Whether the segment s0-s1 meets the plane through t0, t1, t2 (an end point on it counts).
bool SegmentPlaneIntersect(const vector3f& s0, const vector3f& s1, const vector3f& t0,
                           const vector3f& t1, const vector3f& t2);

// Whether the segment s0-s1 passes through the triangle t0, t1, t2. When the segment meets the
// plane, hit receives the point where the line meets it, inside the triangle or not.
// Not re-entrant: the intermediate values live in function-local statics.
bool GetIntersectionBetweenSegmentTriangle(vector3f t0, vector3f t1, vector3f t2, vector3f s0,
                                           vector3f s1, vector3f& hit);
