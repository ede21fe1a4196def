// The layout-space matrices, the one textured-quad routine every picture draws through, and the cut to a picture's visible texels.
#pragma once

#include "draw/fill.h"

// Saves both matrices and sets the layout space: the projection orthographic over 512 x 512 units
// (z from -1 to 1), the modelview identity and pushed once more for the caller's own moves.
// Leaves the modelview current; PopLayoutSpace() puts both matrices back.
void PushLayoutSpace();
void PopLayoutSpace();

// How the picture lies on a quad: as it is, or mirrored left to right.
enum QuadPicture { kPictureAsIs, kPictureMirrored };

// The part of the picture a quad spreads: s from s_left at its left side to s_right at its right,
// t from t_bottom at its bottom to t_top at its top.
struct QuadTexels {
  float s_left = 0.0f, s_right = 1.0f, t_bottom = 0.0f, t_top = 1.0f;
};
QuadTexels WholePicture(QuadPicture picture);

// The corners a quad is sent as: four as one GL quad (bottom left, then anticlockwise), or six as
// two triangles (top left, bottom left, top right; top right, bottom right, bottom left). Each
// caller keeps the shape it has always drawn: the two split the quad along other diagonals, and
// a texel edge met by a pixel centre could then fall to the other side.
enum QuadShape { kShapeQuad, kShapeTriangles };

// The one textured quad: in z = 0, half_width x half_height centred on the origin of the current
// modelview, spread with texels, through the plain fill (draw/fill.h), from client arrays that are
// left switched as they were found. With facing_normal the normal (0, 0, 1) is set first.
void DrawQuad(float half_width, float half_height, const QuadTexels& texels, QuadShape shape,
              bool facing_normal = false);

// A run of quads drawn under one state: the glyphs of a line of text, sprites of one colour.
// The plain fill and the client arrays are switched once at the run's start and put back at its
// end, where each quad alone switches and puts back both (and the renderer re-derives its
// pipeline at every switch: a line of text cost a millisecond a frame that way). DrawQuad inside a
// run switches nothing, since the state is already the one it would set. Between the two calls
// the caller changes nothing the fill looks at (blend, alpha test, texture environment, colour),
// or changes it back before the next quad.
struct QuadRun {
  PlainFill fill;
  bool had_vertices = false, had_texels = false;
};
QuadRun BeginQuadRun();
void EndQuadRun(const QuadRun& run);

// DrawQuad of the whole picture as one GL quad.
void TexturedQuad(float half_width, float half_height, QuadPicture picture, bool facing_normal = false);

// DrawQuad of the whole picture of that texture name (bound by the caller), with only the pixels
// over the part of the picture that holds texels with alpha above zero (one texel more on each
// side) drawn: every pixel drawn is the one the whole quad gives, so where a fragment of alpha 0
// adds nothing (draw/fill.h) the window comes out the same, and the clear margins cost no
// fragments. Anywhere else, for a picture UploadTexture did not make, for one whose visible texels
// fill four fifths of it or more (too little to leave out to pay for the cut), or under a scissor
// already in use, the whole quad is drawn.
void VisibleTexturedQuad(unsigned int texture, float half_width, float half_height, QuadPicture picture,
                         QuadShape shape = kShapeQuad);

// How many window rows, counted up from the viewport's bottom edge, a quad of half_width x
// half_height centred on the origin of the current modelview covers in every pixel of the
// viewport's width, at every point of each of those pixels (so at every sample position of a
// multisampled window too): 0 unless the quad lies square on the window, spans the whole viewport
// from side to side and reaches down to its bottom edge.
int BottomRowsCovered(float half_width, float half_height);
