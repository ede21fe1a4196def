// Picking: the world point under a window pixel, read from the depth already drawn there.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "draw/gl_state.h"
#include "draw/picking.h"
#include "support/gl_context.h"

namespace {

// The test window has no depth buffer: draw into a 512 x 512 frame buffer that has one.
struct DepthTarget {
  GLuint fbo = 0, colour = 0, depth = 0;
  // The frame buffer stays bound after construction, so the test's clears and walls land in it
  // until the destructor runs.
  DepthTarget() {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 512, 512);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 512, 512);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  ~DepthTarget() {
    // Binds the window again, so later drawing goes there once these objects are gone.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
  }
};

// A wall at one depth, wide enough to lie under every pixel the cases below look at.
void DrawWall(float z) {
  GLState::Disable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  glVertex3f(-1000, -1000, z);
  glVertex3f(1000, -1000, z);
  glVertex3f(1000, 1000, z);
  glVertex3f(-1000, 1000, z);
  glEnd();
}

}  // namespace

TEST(Picking, FindsTheDrawnPointUnderThePixel) {
  RequireGLContext();
  // Built after the context exists, since its constructor calls GL; a failed assertion below still
  // destroys it.
  DepthTarget target;
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  GLState::Viewport(0, 0, 512, 512);
  GLState::Enable(GL_DEPTH_TEST);
  // The mask also governs glClear, so the depth clear in the loop needs it on.
  GLState::DepthMask(true);

  struct Case {
    const char* what;
    bool perspective;
    float wall_z;
    int x, y;  // window pixel, y downwards
    vector3f expected;
  } cases[] = {
      {"orthographic", false, -4, 100, 412, {100, 100, -4}},
      {"orthographic, top left", false, 2.5f, 20, 30, {20, 482, 2.5f}},
      {"perspective, centre", true, -5, 256, 256, {0, 0, -5}},
      // tan(30 degrees) * 5 * 0.5 to the right and upwards
      {"perspective, off centre", true, -5, 384, 128, {1.443376f, 1.443376f, -5}},
  };
  for (const Case& c : cases) {
    GLState::MatrixMode(GL_PROJECTION);
    GLState::LoadIdentity();
    if (c.perspective) {
      GLState::Perspective(60, 1, 1, 100);
    } else {
      // One unit per pixel, so window y 412, counted downwards, is world y 512 - 412 = 100.
      GLState::Ortho(0, 512, 0, 512, -10, 10);
    }
    GLState::MatrixMode(GL_MODELVIEW);
    // With no view transform, the wall's z is also the z expected back.
    GLState::LoadIdentity();
    // Depth left by the wall at 2.5 is (10 - 2.5) / 20 = 0.375, which would hide the next case's
    // wall at about 0.81.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawWall(c.wall_z);
    vector3f p = GetOGLPos(c.x, c.y);
    // Under the orthographic projection, even half a pixel off is 0.5 units and fails.
    EXPECT_NEAR(p.x, c.expected.x, 0.01) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 0.01) << c.what;
    EXPECT_NEAR(p.z, c.expected.z, 0.01) << c.what;
  }
  // Puts back the depth test and projection, which would otherwise outlive this test in the GL
  // context.
  GLState::Disable(GL_DEPTH_TEST);
  GLState::MatrixMode(GL_PROJECTION);
  GLState::LoadIdentity();
  GLState::MatrixMode(GL_MODELVIEW);
}
