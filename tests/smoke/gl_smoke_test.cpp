// The test window opens and draws: a cleared frame reads back its clear colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "draw/gl_state.h"
#include "support/gl_context.h"

TEST(TestWindow, ClearColourReadsBack) {
  RequireGLContext();
  GLState::ClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  TestPixel p = ReadTestPixel(10, 10);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(p.b, 0);
}
