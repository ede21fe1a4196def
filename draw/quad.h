// The layout-space matrices and the centred textured quad that the sprites and screens draw with.
#pragma once

// Saves both matrices and sets the layout space: the projection orthographic over 512 x 512 units
// (z from -1 to 1), the modelview identity and pushed once more for the caller's own moves.
// Leaves the modelview current; PopLayoutSpace() puts both matrices back.
void PushLayoutSpace();
void PopLayoutSpace();

// How the picture lies on a quad: as it is, or mirrored left to right.
enum QuadPicture { kPictureAsIs, kPictureMirrored };

// One textured quad in z = 0 centred on the origin, corners from the bottom left anticlockwise.
// With facing_normal the normal (0, 0, 1) is given first.
void TexturedQuad(float half_width, float half_height, QuadPicture picture,
                  bool facing_normal = false);
