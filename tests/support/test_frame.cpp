// A clean frame for the tests that draw, and the game's layout projection.
#include "support/test_frame.h"

#include <GL/gl.h>

#include "support/gl_context.h"

void StartFrame(int width, int height) {
  RequireGLContext();
  ResizeTestWindow(width, height);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glColor4f(1, 1, 1, 1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void SetLayoutProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 512, 0, 512, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
