// The full-viewport quad and billboards; the planes, particles and shader registry are never called by the game.
#include "draw/shapes.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "draw/gl_state.h"
#include "draw/quad.h"
#include "math/random.h"

// Built before the frame loop starts, lives until exit.
std::vector<VertexShader> VertexShaderStack;

void RenderOnViewport(float scale, vector3f position) {
  PushLayoutSpace();

  GLState::Enable(GL_TEXTURE_2D);
  GLState::Translate(256 + position.x, 256 + position.y, 0);
  GLState::Scale(scale, scale, 1);

  TexturedQuad(256, 256, kPictureAsIs, true);

  PopLayoutSpace();
}

void glBillboarding() {
  // The one read of GL state in a frame: the matrix GL itself made, so the sprite keeps exactly
  // the translation every earlier move gave it (the state copy's own products may differ from
  // GL's in the last bit).
  static float modelview_matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview_matrix);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) modelview_matrix[i * 4 + j] = (i == j) ? 1.0f : 0.0f;
  }
  GLState::LoadMatrix(modelview_matrix);
  GLState::Rotate(180, 0, 1, 0);
}

void RenderPlane(float half_size, float tiling) {
  const float h = half_size;
  const float t = tiling;
  // The corners in drawing order: s, t, x, z; each with its normal (see TexturedQuad).
  const float corners[4][4] = {{t, 0, -h, -h}, {0, 0, h, -h}, {0, t, h, h}, {t, t, -h, h}};
  GLState::Apply();
  glBegin(GL_QUADS);
  for (const auto& c : corners) {
    glNormal3f(0, 1, 0);
    glTexCoord2f(c[0], c[1]);
    glVertex3f(c[2], 0, c[3]);
  }
  glEnd();
}

void RenderParticle(float half_size, bool random_rotation) {
  const float h = half_size;
  GLState::PushMatrix();
  glBillboarding();
  if (random_rotation) GLState::Rotate(float(RandomBelow(effects_random, 360)), 0, 0, 1);
  TexturedQuad(h, h, kPictureMirrored, true);
  GLState::PopMatrix();
}

bool glEnableVertexShader(VertexShader callback) {
  VertexShaderStack.push_back(callback);
  return true;
}

bool glDisableVertexShader() {
  if (VertexShaderStack.empty()) return false;
  VertexShaderStack.pop_back();
  return true;
}

bool glIsShaderEngaged(VertexShader callback) {
  return std::find(VertexShaderStack.begin(), VertexShaderStack.end(), callback) !=
         VertexShaderStack.end();
}

void glFlushShaderPipeline() { VertexShaderStack.clear(); }
