// The drawing layer's GL state copy: it says what GL really holds after the game's calls, and skips what changes nothing.
#include "draw/gl_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "assets/textures.h"
#include "support/gl_context.h"
#include "support/test_frame.h"

namespace {

void ExpectMatricesAsGL() {
  GLfloat modelview[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(GLState::Modelview()[i], modelview[i], 1e-4f * (1.0f + std::fabs(modelview[i]))) << "modelview " << i;
    EXPECT_NEAR(GLState::Projection()[i], projection[i], 1e-4f * (1.0f + std::fabs(projection[i])))
        << "projection " << i;
  }
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(GLState::current.modelview_depth, depth);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
  EXPECT_EQ(GLState::current.projection_depth, depth);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(GLState::current.matrix_mode, static_cast<unsigned int>(mode));
}

void ExpectStateAsGL() {
  const GLStateCopy& s = GLState::current;
  const struct {
    GLenum cap;
    bool copy;
  } switches[] = {{GL_BLEND, s.blend},           {GL_ALPHA_TEST, s.alpha_test},     {GL_SCISSOR_TEST, s.scissor_test},
                  {GL_TEXTURE_2D, s.texture_2d}, {GL_DEPTH_TEST, s.depth_test},     {GL_STENCIL_TEST, s.stencil_test},
                  {GL_FOG, s.fog},               {GL_LIGHTING, s.lighting},         {GL_VERTEX_ARRAY, s.vertex_array},
                  {GL_TEXTURE_COORD_ARRAY, s.texture_coord_array}};
  for (const auto& w : switches) EXPECT_EQ(glIsEnabled(w.cap) == GL_TRUE, w.copy) << "switch 0x" << std::hex << w.cap;
  GLint v[4] = {};
  glGetIntegerv(GL_TEXTURE_BINDING_2D, v);
  EXPECT_EQ(static_cast<unsigned int>(v[0]), s.texture);
  glGetIntegerv(GL_BLEND_SRC_RGB, v);
  EXPECT_EQ(static_cast<unsigned int>(v[0]), s.blend_src);
  glGetIntegerv(GL_BLEND_DST_ALPHA, v);
  EXPECT_EQ(static_cast<unsigned int>(v[0]), s.blend_dst);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, v);
  EXPECT_EQ(static_cast<unsigned int>(v[0]), s.alpha_func);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, v);
  EXPECT_EQ(static_cast<unsigned int>(v[0]), s.tex_env_mode);
  glGetIntegerv(GL_VIEWPORT, v);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], s.viewport[i]) << "viewport " << i;
  glGetIntegerv(GL_SCISSOR_BOX, v);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], s.scissor[i]) << "scissor " << i;
  GLboolean mask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  EXPECT_EQ(mask == GL_TRUE, s.depth_mask);
  GLfloat f[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f[i], s.colour[i]) << "colour " << i;
  glGetFloatv(GL_ALPHA_TEST_REF, f);
  EXPECT_EQ(f[0], s.alpha_ref);
  ExpectMatricesAsGL();
}

// A run of the calls the game makes: each switch both ways, functions, colours as floats and
// bytes, nested matrices of every kind, a refused push past the stack's end.
std::vector<std::function<void()>> GameCalls() {
  return {
      [] { GLState::Enable(GL_BLEND); },
      [] { GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
      [] { GLState::Enable(GL_TEXTURE_2D); },
      [] { GLState::AlphaFunc(GL_GREATER, 0.0f); },
      [] { GLState::Enable(GL_ALPHA_TEST); },
      [] { GLState::AlphaFunc(GL_LESS, 7.0f); },  // kept clamped to one
      [] { GLState::TexEnvMode(GL_REPLACE); },
      [] { GLState::Color(0.25f, 0.5f, 0.75f, 0.1f); },
      [] { GLState::ColorBytes(255, 17, 0, 254); },
      [] { GLState::DepthMask(false); },
      [] { GLState::Scissor(3, 4, 50, 60); },
      [] { GLState::Enable(GL_SCISSOR_TEST); },
      [] { GLState::Viewport(10, 20, 300, 150); },
      [] { GLState::EnableClientState(GL_VERTEX_ARRAY); },
      [] { GLState::EnableClientState(GL_TEXTURE_COORD_ARRAY); },
      [] { GLState::DisableClientState(GL_TEXTURE_COORD_ARRAY); },
      [] {
        GLState::MatrixMode(GL_PROJECTION);
        GLState::PushMatrix();
        GLState::Ortho(0, 512, 0, 512, -1, 1);
      },
      [] { GLState::Perspective(60.0, 1.7, 0.01, 9999.0); },
      [] { GLState::PopMatrix(); },
      [] {
        GLState::MatrixMode(GL_MODELVIEW);
        GLState::PushMatrix();
        GLState::Translate(131.37f, 300.61f, -2.0f);
      },
      [] { GLState::Rotate(90.0f, 0.0f, 0.0f, 1.0f); },
      [] { GLState::Rotate(-33.3f, 0.3f, 1.0f, -0.2f); },
      [] { GLState::Scale(-4.5f, 4.5f, 1.0f); },
      [] {
        const float m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
        GLState::LoadMatrix(m);
      },
      [] {
        for (int i = 0; i < GLStateCopy::kStackDepth + 3; ++i) GLState::PushMatrix();
        glGetError();  // GL's own refusal of the pushes past the end
      },
      [] {
        for (int i = 0; i < GLStateCopy::kStackDepth + 3; ++i) GLState::PopMatrix();
        glGetError();
      },
      [] { GLState::LoadIdentity(); },
      [] { GLState::Disable(GL_SCISSOR_TEST); },
      [] { GLState::Disable(GL_ALPHA_TEST); },
      [] { GLState::Disable(GL_BLEND); },
      [] { GLState::TexEnvMode(GL_MODULATE); },
      [] { GLState::Color(1, 1, 1, 1); },
      [] { GLState::DepthMask(true); },
  };
}

}  // namespace

// After every step of a run of the calls the game makes (each switch both ways, functions, colours
// as floats and bytes, nested matrices of every kind, a refused push past the stack's end), the
// copy holds what GL holds.
TEST(GLStateTest, CopyHoldsWhatGLHoldsAfterEachCall) {
  StartFrame(333, 211);
  ExpectStateAsGL();
  const std::vector<std::function<void()>> steps = GameCalls();
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "after step " << i);
    steps[i]();
    ExpectStateAsGL();
  }
  StartFrame();
}

// A call that changes nothing in the copy goes nowhere: GL changed behind the copy's back (as
// only a test does) keeps that change until the copy has something to change.
TEST(GLStateTest, SkipsAChangeTheCopySaysIsMadeAlready) {
  StartFrame();
  GLState::Enable(GL_BLEND);
  glDisable(GL_BLEND);
  GLState::Enable(GL_BLEND);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLState::Color(0.5f, 0.5f, 0.5f, 1.0f);
  glColor4f(1, 0, 0, 1);
  GLState::Color(0.5f, 0.5f, 0.5f, 1.0f);
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[1], 0.0f);
  // Reset makes the two agree again.
  GLState::Reset();
  GLState::Enable(GL_BLEND);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  StartFrame();
}

// An upload below the drawing layer leaves its texture bound with 2D texturing on, and the copy
// knows it, so the next bind of the texture bound before really binds it.
TEST(GLStateTest, KnowsTheTextureAnUploadLeftBound) {
  StartFrame();
  const unsigned char texel[4] = {1, 2, 3, 4};
  TextureInfo info;
  info.width = info.height = 1;
  unsigned int first = 0, second = 0;
  ASSERT_TRUE(UploadTexture(&first, info, texel));
  GLState::Disable(GL_TEXTURE_2D);
  ASSERT_TRUE(UploadTexture(&second, info, texel));
  EXPECT_EQ(GLState::current.texture, second);
  EXPECT_TRUE(GLState::current.texture_2d);
  GLState::BindTexture(first);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<unsigned int>(bound), first);
  ExpectStateAsGL();
  StartFrame();
}

// Deferred, a change waits in the copy and GL keeps what it held until the next Apply, which
// sends every change the copy holds: after each of the game's calls and an Apply, GL holds what
// the copy says; a change undone before the Apply never reaches GL at all.
TEST(GLStateTest, DeferredChangesReachGLAtTheNextApply) {
  StartFrame(333, 211);
  GLState::BeginDeferred();
  const std::vector<std::function<void()>> steps = GameCalls();
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "after step " << i);
    steps[i]();
    GLState::Apply();
    ExpectStateAsGL();
  }
  GLState::Enable(GL_BLEND);
  GLState::Color(0.5f, 0.25f, 1.0f, 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[1], 1.0f);
  GLState::Apply();
  ExpectStateAsGL();
  glDisable(GL_BLEND);  // behind the copy's back, as only a test does
  GLState::Disable(GL_BLEND);
  GLState::Enable(GL_BLEND);
  GLState::EndDeferred();
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "a change undone before the draw reached GL";
  EXPECT_FALSE(GLState::Deferring());
  StartFrame();
}
