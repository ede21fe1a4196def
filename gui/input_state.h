// One frame's input, as the frame loop hands it to the screens and the game.
#pragma once

// Taken once at the start of every frame by the frame loop (app/input.h, TakeInputSnapshot) from
// what the input callbacks recorded and the window's size, and handed to the screens and the game:
// nothing below app/ reads the callbacks' record or asks the window anything. Plain data.
struct InputSnapshot {
  // The picture is drawn into the largest 16:9 box the window holds (math/letterbox.h), and the
  // pointer is taken through that same box: on a window of another shape the layout's 512 units
  // span the box, not the window, and the bars beside it lie outside the layout.
  // The pointer in layout units (512 x 512, y upwards), by the or-zero rule of math/layout_units.h:
  // the cursor picture, the click effect and the field click. (The buttons and the carrots test
  // the GUI's pointer, which the frame loop sets from pixel_x, pixel_y and the picture's size, by
  // the saturating rule there.)
  int x = 0;
  int y = 0;
  int pixel_x = 0;    // the pointer in pixels from the picture's top left corner, truncated; y downwards
  int pixel_y = 0;
  int picture_w = 0;  // the picture's size in pixels (the window's, for a 16:9 one); 0 before the
  int picture_h = 0;  // window has a size
  bool down = false;     // the left button is down
  bool pressed = false;  // ... and went down in this frame: it was up in the frame before
  int key = 0;           // the code of the last character key typed (the developer line shows it)
  bool r_pressed = false;    // "r" typed since the last frame (the move tool)
  bool g_pressed = false;    // "g" (the build tool)
  bool b_pressed = false;    // "b" (the sacrifice tool)
  bool w_pressed = false;    // "w", once per press (full screen)
  bool esc_pressed = false;  // Esc (the game opens the main menu; other screens ignore it)
  bool m_pressed = false;    // "m", once per press (all sound off, or on again)
};
