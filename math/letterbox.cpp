// The largest 16:9 box a window holds: the whole height on a wider window, the whole width on a
// narrower one, rounded to the nearest pixel and centred.
#include "math/letterbox.h"

#include <cstdint>

PictureBox Letterbox(int window_w, int window_h) {
  PictureBox box;
  box.width = window_w;
  box.height = window_h;
  if (window_w <= 0 || window_h <= 0) return box;
  // In 64 bits: a window's sides times 16 need not fit an int.
  const std::int64_t w = window_w, h = window_h;
  if (w * 9 > h * 16) {
    box.width = static_cast<int>((h * 32 + 9) / 18);  // h * 16 / 9, rounded
  } else if (w * 9 < h * 16) {
    box.height = static_cast<int>((w * 18 + 16) / 32);  // w * 9 / 16, rounded
  }
  box.x = (window_w - box.width) / 2;
  box.top = (window_h - box.height) / 2;
  box.bottom = window_h - box.height - box.top;
  return box;
}
