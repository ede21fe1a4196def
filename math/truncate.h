// Float to int, toward zero, in the two ways the game needs for a value that no int can hold.
#pragma once

// Toward zero; a value no int holds, or not a number, gives 0. The frame loop's pointer mapping
// uses it: a window without a size gives such a value, and the pointer then stands at 0.
int TruncateOrZero(float v);

// Toward zero; a value beyond int is pinned to the nearer end, not a number gives 0. The button
// tests and the particle emitter use it: a huge pointer coordinate over a tiny window, or a huge
// value from a hostile effect file, must stay outside everything rather than jump to 0.
int TruncateSaturating(float v);
