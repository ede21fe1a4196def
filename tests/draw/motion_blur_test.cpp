// Motion blur: the capture stack keeps the last `frames` frames, each adding a tenth.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "draw/motion_blur.h"
#include "draw/gl_state.h"
#include "support/gl_context.h"

namespace {

int LiveTextures() {
  int n = 0;
  for (GLuint name = 1; name < 4096; ++name) {
    if (glIsTexture(name)) {
      ++n;
    }
  }
  return n;
}

// One frame whose whole content is white, blurred over a black screen.
void BlurWhiteFrame(unsigned int frames, int width = 512, int height = 512) {
  GLState::ClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::ClearColor(0, 0, 0, 1);
  PerformMotionBlur(frames, width, height);
}

void SetUpScene() {
  RequireGLContext();
  GLState::Viewport(0, 0, 512, 512);
  GLState::Disable(GL_DEPTH_TEST);
  GLState::TexEnvMode(GL_MODULATE);
  BlurWhiteFrame(0);  // empties the stack that earlier tests may have left
  GLState::Disable(GL_LIGHTING);
}

}  // namespace

TEST(MotionBlur, KeepsTheLastFramesCaptures) {
  SetUpScene();
  const int textures_before = LiveTextures();
  // Over black, n white captures at a tenth each give 255 * (1 - 0.9^n).
  const int expected_red[] = {26, 48, 69, 69, 69};
  for (int call = 0; call < 5; ++call) {
    BlurWhiteFrame(3);
    GLState::Disable(GL_LIGHTING);
    EXPECT_NEAR(ReadTestPixel(256, 256).r, expected_red[call], 2) << "call " << call + 1;
    EXPECT_NEAR(ReadTestPixel(5, 500).g, expected_red[call], 2) << "call " << call + 1;
  }
  EXPECT_EQ(LiveTextures(), textures_before + 3);

  // A smaller stack drops the oldest captures; frames 0 only clears.
  BlurWhiteFrame(1);
  EXPECT_NEAR(ReadTestPixel(256, 256).r, 26, 2);
  EXPECT_EQ(LiveTextures(), textures_before + 1);
  BlurWhiteFrame(0);
  EXPECT_EQ(ReadTestPixel(256, 256).r, 0);
  EXPECT_EQ(LiveTextures(), textures_before);
  GLState::Disable(GL_LIGHTING);
}

TEST(MotionBlur, SetsTheViewportAndRestoresItsState) {
  SetUpScene();
  BlurWhiteFrame(2, 256, 128);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 256);
  EXPECT_EQ(viewport[3], 128);
  EXPECT_NEAR(ReadTestPixel(100, 100).r, 26, 2);
  EXPECT_EQ(ReadTestPixel(300, 100).r, 0);
  EXPECT_EQ(ReadTestPixel(100, 200).r, 0);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  GLboolean depth_writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
  EXPECT_TRUE(depth_writes);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 1.0f);
  GLState::Disable(GL_LIGHTING);
  GLState::Viewport(0, 0, 512, 512);
  BlurWhiteFrame(0);
  GLState::Disable(GL_LIGHTING);
}
