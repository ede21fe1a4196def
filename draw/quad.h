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
// With facing_normal the normal (0, 0, 1) is given first. Drawn through BeginPlainFill (draw/fill.h).
void TexturedQuad(float half_width, float half_height, QuadPicture picture,
                  bool facing_normal = false);

// TexturedQuad for the bound picture of that texture name, with only the pixels over the part of
// the picture that holds texels with alpha above zero (one texel more on each side) drawn: every
// pixel drawn is the one the whole quad gives, so under a blend in which alpha 0 adds nothing (and
// with depth writes off) the window comes out the same, and the clear margins cost no fragments.
// A picture UploadTexture did not make, or a scissor already in use, draws the whole quad.
void VisibleTexturedQuad(unsigned int texture, float half_width, float half_height, QuadPicture picture);

// The cut behind VisibleTexturedQuad, for a caller that draws the quad its own way (any quad of
// half_width x half_height centred on the origin of the current modelview, the picture spread over
// it as TexturedQuad spreads it): kCutScissor when a scissor box around the visible texels is now
// on, kCutAll when nothing of the picture shows (draw nothing), kCutNone when the whole quad must
// be drawn. EndVisibleCut(cut) after the draw switches the scissor off again.
enum VisibleCut { kCutNone, kCutScissor, kCutAll };
VisibleCut CutToVisibleTexels(unsigned int texture, float half_width, float half_height, QuadPicture picture);
void EndVisibleCut(VisibleCut cut);

// How many window rows, counted up from the viewport's bottom edge, a quad of half_width x
// half_height centred on the origin of the current modelview covers in every pixel of the
// viewport's width: 0 unless the quad lies square on the window, spans the whole viewport from
// side to side and reaches down past its bottom edge. Each pixel centre counted lies a quarter
// pixel or more inside the quad, far beyond the rasteriser's rounding.
int BottomRowsCovered(float half_width, float half_height);
