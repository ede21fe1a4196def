// The layout-space matrices and the centred textured quad.
#include "draw/quad.h"

#include <GL/gl.h>

void PushLayoutSpace() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 512, 0, 512, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glPushMatrix();
}

void PopLayoutSpace() {
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void TexturedQuad(float half_width, float half_height, QuadPicture picture, bool facing_normal) {
  const float w = half_width;
  const float h = half_height;
  // The picture's left edge (s = 0) goes on the quad's left side, or on its right when mirrored.
  const float left = picture == kPictureMirrored ? 1.0f : 0.0f;
  const float right = 1.0f - left;
  // The corners in drawing order: picture s and t, then x and y.
  const float corners[4][4] = {{left, 0.0f, -w, -h}, {right, 0.0f, w, -h}, {right, 1.0f, w, h}, {left, 1.0f, -w, h}};
  glBegin(GL_QUADS);
  for (const auto& c : corners) {
    // The normal goes with every corner: GL emulations that turn each glBegin into a vertex
    // buffer (the browser's) give a normal set once to the first corner only, and the rest of
    // the quad comes out garbled. For GL itself it is the same state.
    if (facing_normal) glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(c[0], c[1]);
    glVertex3f(c[2], c[3], 0.0f);
  }
  glEnd();
}
