// The keyboard and mouse state as the input callbacks last recorded it, read by the next frame.
#pragma once

// Defined in gui/input_state.cpp and set by the input callbacks (app/input.cpp); all zero at start.
// The key flags live for one frame: the frame loop clears them at its end.
extern bool touch_event;      // the left mouse button is down
extern float touch_coord_x;   // pointer x in window pixels, 0 at the left edge
extern float touch_coord_y;   // pointer y in window pixels, 0 at the top edge, growing downwards
extern int kp;                // code of the last character key typed
extern bool r_pressed;        // "r" typed since the last frame ended (move tool)
extern bool g_pressed;        // "g" (build tool)
extern bool b_pressed;        // "b" (sacrifice tool)
extern bool F1_pressed;       // "w", not F1 (full-screen toggle)
extern bool esc_pressed;      // Esc (the game opens the main menu; other screens ignore it)
extern bool m_pressed;        // "m" (all sound off, or on again)

// Where the picture lies in the window: the frame loop draws into the largest 16:9 box the window
// holds (math/letterbox.h) and sets this box's top left corner, in window pixels, every frame;
// 0, 0 until then, and wherever the picture is the whole window (the tests' windows).
extern int picture_x;
extern int picture_y;

// The pointer in layout units (512 x 512, y upwards) for a picture of picture_w x picture_h pixels
// whose top left corner is at (picture_x, picture_y) in the window, truncated toward zero. A
// picture without a size maps the pointer to no number: it then gives 0.
// This is the or-zero rule of math/layout_units.h (LayoutXOrZero, LayoutYOrZero); the buttons and
// the carrots map the GUI's pointer by the saturating rule there.
void PointerInLayoutUnits(float picture_w, float picture_h, int& X, int& Y);
