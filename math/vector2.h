// vector2f: two floats, read and written directly.
#pragma once

struct vector2f {
  float x, y;

  vector2f() : x(0.0f), y(0.0f) {}
  vector2f(float x_, float y_) : x(x_), y(y_) {}
};
