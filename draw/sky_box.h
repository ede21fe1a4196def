// A textured unit cube seen from inside, for sky boxes. Never called by the game.
#pragma once

// The six faces of the cube from -1 to 1, each with its own texture and a normal into the cube.
void RenderSkyBoxMask(unsigned int left, unsigned int right, unsigned int front,
                      unsigned int back, unsigned int top, unsigned int bottom);
