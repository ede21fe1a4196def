// The immediate-mode drawing layer: full-screen quad, billboards; planes, particles, shaders never called.
#pragma once

#include <vector>

#include "math/vector3.h"

// What a vertex-shader callback would be handed; no drawing path builds one yet.
struct POLYGONPOINTER {
  const float* vertices = nullptr;
  const float* texture_coords = nullptr;
  int count = 0;
};

typedef void (*VertexShader)(POLYGONPOINTER*);

// Registered vertex-shader callbacks, the last one on top; empty at start, lives for the run.
extern std::vector<VertexShader> VertexShaderStack;

// One textured square over the whole viewport at scale 1, through its own 512 x 512 projection;
// position moves it in layout units (z ignored). Both matrices are restored.
void RenderOnViewport(float scale, vector3f position);

// Keeps the modelview's translation, drops its rotation and scale, then turns half a turn about y.
void glBillboarding();

// Never called by the game: a quad in the plane y = 0, half size h, texture repeated `tiling` times
// along each side.
void RenderPlane(float half_size, float tiling);

// Never called by the game: a camera-facing square sprite, optionally turned by a random whole
// number of degrees.
void RenderParticle(float half_size, bool random_rotation);

// The shader registry; never called by the game.
bool glEnableVertexShader(VertexShader callback);
bool glDisableVertexShader();
bool glIsShaderEngaged(VertexShader callback);
void glFlushShaderPipeline();
