// A clean frame for the tests that draw, and the game's layout projection.
#pragma once

// The test window at width x height, the viewport over all of it, both matrices identity,
// blending and depth test off, colour opaque white, the frame cleared to opaque black.
void StartFrame(int width = 512, int height = 512);

// Both matrices set to the game's layout space: projection orthographic over 512 x 512 units
// (z from -1 to 1), modelview identity; the modelview is left current.
void SetLayoutProjection();

// Sixteen bands across the window in layout space, each of its own colour and alpha, drawn
// unblended with a white texture: a background on which any blend shows. Leaves the colour white.
void DrawColourBands();
