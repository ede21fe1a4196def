// Screen-to-world picking: un-projects a window pixel at the depth drawn there. The game never picks.
#include "draw/picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "draw/gl_state.h"

vector3f GetOGLPos(int x, int y) {
  // The matrices and viewport as the drawing layer's state copy has them.
  GLdouble modelview[16];
  GLdouble projection[16];
  GLint viewport[4];
  for (int i = 0; i < 16; ++i) {
    modelview[i] = GLState::Modelview()[i];
    projection[i] = GLState::Projection()[i];
  }
  for (int i = 0; i < 4; ++i) viewport[i] = GLState::current.viewport[i];

  float wx = static_cast<float>(x);
  float wy = static_cast<float>(viewport[3]) - static_cast<float>(y);
  float wz = 0.0f;
  GLState::Apply();  // every draw made before the depth is read
  glReadPixels(x, static_cast<int>(wy), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &wz);

  GLdouble px = 0.0, py = 0.0, pz = 0.0;
  gluUnProject(wx, wy, wz, modelview, projection, viewport, &px, &py, &pz);
  return vector3f(static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz));
}
