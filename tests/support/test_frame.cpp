// A clean frame for the tests that draw, and the game's layout projection.
#include "support/test_frame.h"

#include <GL/gl.h>

#include "support/gl_context.h"
#include "support/test_textures.h"

// Brings the shared window to a known state, so that nothing an earlier drawing left in these
// settings shows in the next. StartFrame leaves identity matrices; a test that draws in layout
// units, DrawColourBands included, calls SetLayoutProjection after it. The bands rely on blending
// still being off.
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

void DrawColourBands() {
  glBindTexture(GL_TEXTURE_2D, WhiteTestTexture());
  for (int i = 0; i < 16; ++i) {
    const float f = static_cast<float>(i);
    // Band 0 has green 0.3 and alpha 1, band 15 green 0.9 and alpha 0.325; red alternates, so
    // neighbours differ clearly.
    glColor4f(i % 2 ? 0.2f : 0.6f, 0.3f + 0.04f * f, 0.5f, 1.0f - 0.045f * f);
    glBegin(GL_QUADS);
    glVertex2f(0, 32.0f * f);
    glVertex2f(512, 32.0f * f);
    glVertex2f(512, 32.0f * f + 32);
    glVertex2f(0, 32.0f * f + 32);
    glEnd();
  }
  glColor4f(1, 1, 1, 1);
}
