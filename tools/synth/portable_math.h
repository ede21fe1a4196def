// Sine, exponential and logarithm that give the same bits on every build: the desktop's C library
// and the browser's differ in the last bits of sin, exp and pow, and the page's music must be the
// native file to the byte.
#pragma once

namespace synth {

// Only +, -, *, / and exact steps (rounding to an integer, splitting off a power of two) are used,
// which IEEE arithmetic rounds alike everywhere; the synthesiser is built without fused
// multiply-adds (tools/synth/CMakeLists.txt), which would round once where these round twice.
double PortableSin(double x);
double PortableExp(double x);
double PortableLog(double x);                  // x > 0
double PortablePow(double base, double power);  // base > 0

}  // namespace synth
