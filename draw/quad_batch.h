// Quads that wait to be drawn as one: runs of the frame's quads under one state, sent to GL in one draw.
#pragma once

// Why: each draw costs the renderer far more than its few corners (its state looked up, its
// vertices run through the vertex stage, its triangles set up), and a frame draws hundreds of
// quads a few at a time: a line's glyphs, a row of glows, the carrots. While the state copy defers
// (GLState::BeginDeferred), a quad whose corners the copy's matrices put on the window exactly as
// GL would (see BatchQuad) waits here with the state it was given; the quads after it under the same
// state join it, and the first draw or change that needs GL sends them all as one draw, in order.
//
// The pixels are the same: every corner reaches the rasteriser with the very numbers its own draw
// gave it, each quad is split into the same two triangles, and a draw is never cut inside a quad.

// Adds the quad of count corners (4 as one GL quad, or 6 as two triangles) at positions xyz (x, y,
// z each) in the current modelview, with texture coordinates st, to the waiting quads, drawing
// those first when they were given another state or shape. False, and nothing changed, where the
// quad must be drawn on its own: the copy is not deferring; a matrix is not GL's to the last bit;
// a corner's place on the window would take GL a rounding the copy cannot repeat (a turn, or a
// product of a scale and a size that float cannot hold); a corner lies outside the view (GL clips
// that draw another way); or fog or lighting is on (they see the eye's space, which the waiting
// quads' draw does not keep).
//
// cut says the scissor box on is only a cut to the quad's visible texels (VisibleTexturedQuad),
// outside which its fragments add nothing: such quads of one state but their boxes wait together
// under the box around all their boxes, which leaves each quad's pixels as its own box did.
bool BatchQuad(const float* xyz, const float* st, int count, bool cut = false);

// Draws the waiting quads, if any, in one draw under the state they were given.
void FlushQuadBatch();

// How many draws of textured quads this layer has sent to GL since start-up, batched or alone;
// CountQuadDraw() counts one more drawn alone.
long QuadDraws();
void CountQuadDraw();
