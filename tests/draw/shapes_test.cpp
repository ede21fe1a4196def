// Tests of draw/shapes: the full-viewport quad, billboards, planes, particles and the shader registry.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "draw/shapes.h"
#include "draw/gl_state.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

// A 2 x 2 picture, nearest filtered and repeating: red bottom left, green bottom right,
// blue top left, white top right.
unsigned int QuarterTexture() {
  return MakeTestTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

// A point of the [-1, 1] square in a 512 x 512 window, in pixels.
int Px(float v) { return int((v + 1.0f) * 256.0f); }

}  // namespace

// The square covers [256 + p - 256 s, 256 + p + 256 s] on each axis, in 512ths of the viewport.
TEST(RenderOnViewport, CoversTheScaledMovedSquareOfTheViewport) {
  const struct {
    int w, h;
    float scale;
    vector3f position;
    float left, right, bottom, top;  // layout units
  } cases[] = {
      {512, 512, 1.0f, vector3f(0, 0, 0), 0, 512, 0, 512},
      {512, 512, 0.5f, vector3f(0, 0, 0), 128, 384, 128, 384},
      {512, 512, 0.4f, vector3f(0, 90, 0), 153.6f, 358.4f, 243.6f, 448.4f},
      {512, 512, 0.5f, vector3f(-100, 50, 77), 28, 284, 178, 434},  // z is ignored
      {1024, 512, 0.5f, vector3f(0, 0, 0), 128, 384, 128, 384},      // stretched window
  };
  for (const auto& c : cases) {
    StartFrame(c.w, c.h);
    unsigned int tex = QuarterTexture();
    // The caller's projection is a perspective; the quad does not depend on it.
    GLState::MatrixMode(GL_PROJECTION);
    GLState::Perspective(60, double(c.w) / c.h, 0.01, 9999);
    GLState::MatrixMode(GL_MODELVIEW);
    GLfloat projection_before[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection_before);
    GLState::Disable(GL_TEXTURE_2D);

    RenderOnViewport(c.scale, c.position);

    const float sx = c.w / 512.0f, sy = c.h / 512.0f;
    auto X = [&](float u) { return int(u * sx); };
    auto Y = [&](float u) { return int(u * sy); };
    const float mx = (c.left + c.right) / 2, my = (c.bottom + c.top) / 2;
    const int in = 3;
    EXPECT_TRUE(PixelIs(X(c.left) + in, Y(c.bottom) + in, kRed)) << c.scale;
    EXPECT_TRUE(PixelIs(X(c.right) - in, Y(c.bottom) + in, kGreen)) << c.scale;
    EXPECT_TRUE(PixelIs(X(c.left) + in, Y(c.top) - in, kBlue)) << c.scale;
    EXPECT_TRUE(PixelIs(X(c.right) - in, Y(c.top) - in, kWhite)) << c.scale;
    if (c.left > 0) {
      EXPECT_TRUE(PixelIs(X(c.left) - in, Y(my), kBlack)) << c.scale;
      EXPECT_TRUE(PixelIs(X(c.right) + in, Y(my), kBlack)) << c.scale;
      EXPECT_TRUE(PixelIs(X(mx), Y(c.bottom) - in, kBlack)) << c.scale;
    }
    if (c.top < 508) {
      EXPECT_TRUE(PixelIs(X(mx), Y(c.top) + in, kBlack)) << c.scale;
    }

    GLfloat projection_after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection_after);
    EXPECT_EQ(0, std::memcmp(projection_after, projection_before, sizeof projection_after));
    GLint v = 0;
    glGetIntegerv(GL_MATRIX_MODE, &v);
    EXPECT_EQ(v, GL_MODELVIEW);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &v);
    EXPECT_EQ(v, 1);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &v);
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDeleteTextures(1, &tex);
  }
  StartFrame();
}

// Whatever rotation and scale the modelview held, only its translation survives, with a half
// turn about y.
TEST(Billboarding, KeepsTranslationAndTurnsHalfAboutY) {
  StartFrame();
  GLState::Translate(1, 2, -10);
  GLState::Rotate(37, 1, 2, 3);
  GLState::Scale(2, 3, 4);
  glBillboarding();
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float want[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, 2, -10, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-5) << i;

  // The fourth row is kept too; the half turn then flips the signs of columns 0 and 2.
  const float general[16] = {5, 6, 7, 0.5f, 8, 9, 10, 0.25f, 11, 12, 13, 0.125f, 4, 5, 6, 2};
  GLState::LoadMatrix(general);
  glBillboarding();
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float want_general[16] = {-1, 0, 0, -0.5f, 0, 1, 0, 0.25f, 0, 0, -1, -0.125f, 4, 5, 6, 2};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want_general[i], 1e-5) << i;
  GLState::LoadIdentity();
}

// Seen from above, the plane y = 0 shows its corners' texture coordinates; tiling repeats it.
TEST(RenderPlane, CornersAndTiling) {
  const struct {
    float tiling;
    float x, z;  // where to look on the plane
    RGB want;
  } cases[] = {
      // Corner (-h, 0, -h) has texture (t, 0), (h, 0, -h) has (0, 0), (h, 0, h) has (0, t).
      {1, -0.25f, -0.25f, kGreen}, {1, 0.25f, -0.25f, kRed},
      {1, 0.25f, 0.25f, kBlue},    {1, -0.25f, 0.25f, kWhite},
      {1, -0.125f, -0.375f, kGreen}, {2, -0.125f, -0.375f, kRed},
      {1, 0.375f, 0.125f, kBlue},    {2, 0.375f, 0.125f, kRed},
      {1, 0.75f, 0, kBlack},
  };
  for (const auto& c : cases) {
    StartFrame();
    unsigned int tex = QuarterTexture();
    GLState::Enable(GL_TEXTURE_2D);
    GLState::Rotate(90, 1, 0, 0);  // (x, 0, z) lands on the screen at (x, -z)
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    RenderPlane(0.5f, c.tiling);
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(0, std::memcmp(before, after, sizeof after));
    EXPECT_TRUE(PixelIs(Px(c.x), Px(-c.z), c.want)) << "tiling " << c.tiling << " at " << c.x
                                                    << ", " << c.z;
    GLState::Disable(GL_TEXTURE_2D);
    glDeleteTextures(1, &tex);
  }
}

// A particle faces the viewer unmirrored wherever the modelview puts it and however it is turned.
TEST(RenderParticle, FacesTheViewerUnmirrored) {
  StartFrame();
  unsigned int tex = QuarterTexture();
  GLState::Enable(GL_TEXTURE_2D);
  GLState::Translate(0.25f, -0.25f, 0);
  GLState::Rotate(90, 0, 0, 1);
  GLState::Rotate(50, 0, 1, 0);
  GLfloat before[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  RenderParticle(0.5f, false);
  GLfloat after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  EXPECT_EQ(0, std::memcmp(before, after, sizeof after));
  EXPECT_TRUE(PixelIs(Px(0.0f), Px(-0.5f), kRed));
  EXPECT_TRUE(PixelIs(Px(0.5f), Px(-0.5f), kGreen));
  EXPECT_TRUE(PixelIs(Px(0.0f), Px(0.0f), kBlue));
  EXPECT_TRUE(PixelIs(Px(0.5f), Px(0.0f), kWhite));
  EXPECT_TRUE(PixelIs(Px(-0.5f), Px(-0.25f), kBlack));

  // A random turn keeps the square on its centre and the matrices as they were.
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::Color(1, 1, 1, 1);
  GLState::Disable(GL_TEXTURE_2D);
  for (int i = 0; i < 8; ++i) RenderParticle(0.5f, true);
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  EXPECT_EQ(0, std::memcmp(before, after, sizeof after));
  EXPECT_TRUE(PixelIs(Px(0.25f), Px(-0.25f), kWhite));
  EXPECT_TRUE(PixelIs(Px(0.25f) + 60, Px(-0.25f), kWhite));  // inside the circle of radius h
  EXPECT_TRUE(PixelIs(Px(-0.5f), Px(-0.25f), kBlack));
  glDeleteTextures(1, &tex);
  GLState::LoadIdentity();
}

namespace {
void ShaderA(POLYGONPOINTER*) {}
void ShaderB(POLYGONPOINTER*) {}
}  // namespace

TEST(VertexShaderRegistry, StackOperations) {
  glFlushShaderPipeline();
  EXPECT_FALSE(glDisableVertexShader());
  EXPECT_TRUE(VertexShaderStack.empty());
  EXPECT_FALSE(glIsShaderEngaged(ShaderA));

  EXPECT_TRUE(glEnableVertexShader(ShaderA));
  EXPECT_TRUE(glEnableVertexShader(ShaderA));
  EXPECT_TRUE(glEnableVertexShader(ShaderB));
  ASSERT_EQ(VertexShaderStack.size(), 3u);
  EXPECT_EQ(VertexShaderStack.back(), &ShaderB);

  EXPECT_TRUE(glDisableVertexShader());  // removes the top, B
  EXPECT_FALSE(glIsShaderEngaged(ShaderB));
  EXPECT_TRUE(glDisableVertexShader());  // one of the two A entries
  EXPECT_TRUE(glIsShaderEngaged(ShaderA));

  glFlushShaderPipeline();
  EXPECT_FALSE(glIsShaderEngaged(ShaderA));
  EXPECT_TRUE(VertexShaderStack.empty());
  EXPECT_FALSE(glDisableVertexShader());
}
