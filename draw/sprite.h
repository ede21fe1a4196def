// Pictures placed in layout space: the game says what to draw where, the drawing layer decides how.
#pragma once

#include <vector>

#include "draw/quad.h"

// One picture on a quad: moved to (x, y), turned by angle, then scaled, in the current modelview
// (the layout space, for the game). The caller sets the blend for its span of sprites; the colour
// is set for the sprite and opaque white again afterwards.
struct Sprite {
  unsigned int picture = 0;  // texture name
  float x = 0.0f, y = 0.0f;  // where the quad's centre goes
  float half_width = 0.0f, half_height = 0.0f;  // the quad before the scale
  float scale_x = 1.0f, scale_y = 1.0f;         // about the centre; a negative one mirrors
  float angle = 0.0f;                           // degrees anticlockwise about the centre
  QuadPicture lie = kPictureAsIs;               // the picture as it is, or mirrored on the quad
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Draws the sprite, over its picture's visible texels only where that leaves the window the same
// (VisibleTexturedQuad).
void DrawSprite(const Sprite& sprite);

// Draws the sprites as if one after another in the given order, but a sprite comes straight after
// an earlier one of the same picture wherever that moves it over or under no sprite it shares a
// pixel with (GroupedDrawingOrder), so the window is the same with fewer changes of texture.
void DrawSprites(const std::vector<Sprite>& sprites);
