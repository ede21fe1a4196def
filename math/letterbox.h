// The largest 16:9 box a window holds, centred, with bars outside it: where the picture is drawn.
#pragma once

// In window pixels: `x` from the left edge, `top` and `bottom` the bars above and below (GL's
// viewport counts from the bottom, the pointer from the top), `width` x `height` the box. A
// window of exactly 16:9 is its own box. A window without a size gives that size back as it is:
// the mappings then take it as no window at all.
struct PictureBox {
  int x = 0, top = 0, bottom = 0, width = 0, height = 0;
};

PictureBox Letterbox(int window_w, int window_h);
