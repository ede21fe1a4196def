// Motion blur: the last frames' captures drawn over each other, a tenth of each. The game never blurs.
#include "draw/motion_blur.h"

#include <GL/gl.h>

#include <deque>

#include "draw/shapes.h"
#include "draw/gl_state.h"
#include "math/vector3.h"

void PerformMotionBlur(unsigned int frames, int width, int height) {
  // Texture names of the captures, oldest first; lives for the run.
  static std::deque<unsigned int> frame_blur_stack;

  GLuint name = 0;
  glGenTextures(1, &name);
  GLState::BindTexture(name);
  GLState::Apply();  // the capture's texture bound in GL, and every draw before it made
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 512, 512, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 512, 512);
  frame_blur_stack.push_back(name);

  while (frame_blur_stack.size() > frames) {
    GLuint oldest = frame_blur_stack.front();
    if (glIsTexture(oldest)) {
      glDeleteTextures(1, &oldest);
    }
    frame_blur_stack.pop_front();
  }

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLState::Viewport(0, 0, width, height);

  GLState::Enable(GL_BLEND);
  GLState::Disable(GL_LIGHTING);
  GLState::DepthMask(false);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLState::Color(1.0f, 1.0f, 1.0f, 0.1f);
  for (unsigned int capture : frame_blur_stack) {
    GLState::BindTexture(capture);
    RenderOnViewport(1.0f, vector3f(0.0f, 0.0f, 0.0f));
  }
  GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
  GLState::DepthMask(true);
  GLState::Enable(GL_LIGHTING);
  GLState::Disable(GL_BLEND);
}
