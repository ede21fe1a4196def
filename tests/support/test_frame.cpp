// Test frames: a clean frame, the game's layout projection, the GUI's pointer as a frame's input.
#include "support/test_frame.h"

#include <GL/gl.h>

#include "draw/gl_state.h"
#include "gui/layout.h"
#include "math/layout_units.h"
#include "support/gl_context.h"
#include "support/test_textures.h"

void StartFrame(int width, int height) {
  RequireGLContext();
  ResizeTestWindow(width, height);
  // A test that failed half way may have left matrices pushed: both stacks go back to their
  // bottom, where the state copy's Reset wants them.
  for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(mode);
    GLint depth = 1;
    glGetIntegerv(mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH : GL_MODELVIEW_STACK_DEPTH, &depth);
    for (; depth > 1; --depth) glPopMatrix();
  }
  glViewport(0, 0, width, height);
  GLState::Reset();
  GLState::ClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void SetLayoutProjection() {
  GLState::MatrixMode(GL_PROJECTION);
  GLState::LoadIdentity();
  GLState::Ortho(0, 512, 0, 512, -1, 1);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::LoadIdentity();
}

void DrawColourBands() {
  GLState::BindTexture(WhiteTestTexture());
  for (int i = 0; i < 16; ++i) {
    const float f = static_cast<float>(i);
    GLState::Color(i % 2 ? 0.2f : 0.6f, 0.3f + 0.04f * f, 0.5f, 1.0f - 0.045f * f);
    glBegin(GL_QUADS);
    glVertex2f(0, 32.0f * f);
    glVertex2f(512, 32.0f * f);
    glVertex2f(512, 32.0f * f + 32);
    glVertex2f(0, 32.0f * f + 32);
    glEnd();
  }
  GLState::Color(1, 1, 1, 1);
}

InputSnapshot GuiInput() {
  InputSnapshot in;
  in.pixel_x = static_cast<int>(GUILab_inf::cursor.x);
  in.pixel_y = static_cast<int>(GUILab_inf::cursor.y);
  in.picture_w = GUILab_inf::device_w;
  in.picture_h = GUILab_inf::device_h;
  in.x = LayoutXOrZero(static_cast<float>(in.picture_w), GUILab_inf::cursor.x);
  in.y = LayoutYOrZero(static_cast<float>(in.picture_h), GUILab_inf::cursor.y);
  in.down = GUILab_inf::touch;
  in.pressed = GUILab_inf::s_touch;
  return in;
}
