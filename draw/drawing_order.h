// The order to make a run of picture draws in so that one picture's draws come together where that cannot change a pixel.
#pragma once

#include <vector>

// One draw: its texture, and a box in a space that all the draws of the run share (the same
// matrices take each to the window) around every pixel the draw can touch.
struct PictureDraw {
  unsigned int texture;
  float left, bottom, right, top;
};

// Indices into draws, each once: in the given order, except that a draw comes straight after an
// earlier one of the same texture when its box is apart from the box of every draw it is moved
// ahead of, so the window comes out the same with fewer changes of texture (each costs the
// software renderer about as much as drawing a thousand pixels). Boxes must be apart by a unit of
// their space, far more than the rasteriser's rounding at any window size the game takes; boxes
// that touch, come closer, or hold a NaN are taken to share pixels.
std::vector<int> GroupedDrawingOrder(const std::vector<PictureDraw>& draws);
