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
  glBegin(GL_QUADS);
  if (facing_normal) glNormal3f(0.0f, 0.0f, 1.0f);
  glTexCoord2f(left, 0.0f);
  glVertex3f(-w, -h, 0.0f);
  glTexCoord2f(right, 0.0f);
  glVertex3f(w, -h, 0.0f);
  glTexCoord2f(right, 1.0f);
  glVertex3f(w, h, 0.0f);
  glTexCoord2f(left, 1.0f);
  glVertex3f(-w, h, 0.0f);
  glEnd();
}
