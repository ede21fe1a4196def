// Screen-to-world picking: un-projects a window pixel at the depth drawn there. The game never picks.
#include "draw/picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

vector3f GetOGLPos(int x, int y) {
  GLdouble modelview[16];
  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);

  float wx = static_cast<float>(x);
  float wy = static_cast<float>(viewport[3]) - static_cast<float>(y);
  float wz = 0.0f;
  glReadPixels(x, static_cast<int>(wy), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &wz);

  GLdouble px = 0.0, py = 0.0, pz = 0.0;
  gluUnProject(wx, wy, wz, modelview, projection, viewport, &px, &py, &pz);
  return vector3f(static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz));
}
