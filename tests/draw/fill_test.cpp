// The plain fill: replace under an opaque white colour, the alpha test under a blend; the same pixels.
#include "draw/fill.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "draw/gl_state.h"
#include "draw/quad.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

// A 16 x 12 picture of changing colours: opaque, half-clear, barely visible and clear texels,
// the clear ones magenta as a picture that is not premultiplied may hold them.
std::vector<unsigned char> MixedPicture() {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int kind = (x * 3 + y * 5) % 4;
      const unsigned char alpha = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? 100 : 1;
      rgba.insert(rgba.end(), {static_cast<unsigned char>(alpha ? 15 * x : 255), static_cast<unsigned char>(alpha ? 20 * y : 0),
                               static_cast<unsigned char>(alpha ? 77 : 255), alpha});
    }
  }
  return rgba;
}

// The quad as TexturedQuad draws it, but by hand: always modulated, never alpha tested.
void PlainQuad(float w, float h) {
  const float corners[4][4] = {{0, 0, -w, -h}, {1, 0, w, -h}, {1, 1, w, h}, {0, 1, -w, h}};
  glBegin(GL_QUADS);
  for (const auto& c : corners) {
    glTexCoord2f(c[0], c[1]);
    glVertex3f(c[2], c[3], 0.0f);
  }
  glEnd();
}

struct FillCase {
  const char* what;
  float colour[4];
  bool blend;
  GLenum src, dst;
  bool want_replaced, want_alpha_tested;
};

enum Sprite { kNoSprite, kPlainSprite, kFilledSprite };

// The background, then (unless kNoSprite) the picture over it in that colour and blend, plainly or
// through the plain fill; the whole window read back, alpha too.
std::vector<unsigned char> Draw(unsigned int texture, const FillCase& c, Sprite sprite, PlainFill* fill = nullptr) {
  StartFrame();
  SetLayoutProjection();
  GLState::Enable(GL_TEXTURE_2D);
  DrawColourBands();
  GLState::Color(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
  if (c.blend) GLState::Enable(GL_BLEND);
  GLState::BlendFunc(c.src, c.dst);
  GLState::BindTexture(texture);
  GLState::PushMatrix();
  GLState::Translate(251.3f, 247.9f, 0.0f);
  GLState::Rotate(17.0f, 0.0f, 0.0f, 1.0f);
  if (sprite == kFilledSprite) {
    *fill = BeginPlainFill();
    PlainQuad(130.0f, 97.0f);
    EndPlainFill(*fill);
  } else if (sprite == kPlainSprite) {
    PlainQuad(130.0f, 97.0f);
  }
  GLState::PopMatrix();
  GLState::Disable(GL_BLEND);
  GLState::Color(1, 1, 1, 1);
  return ReadTestWindow();
}

}  // namespace

// In every colour and blend the game draws with (and a few it does not), the plain fill leaves
// each pixel, alpha included, as the plain modulated draw does, and takes its shortcuts exactly
// where they are safe: a colour a hair under white keeps modulate, and without a blend the clear
// magenta texels must still be written.
TEST(PlainFillTest, SamePixelsAsThePlainDrawInEveryColourAndBlend) {
  RequireGLContext();
  const unsigned int texture = MakeTestTexture(16, 12, MixedPicture());
  const FillCase cases[] = {
      {"white, source over", {1, 1, 1, 1}, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true, true},
      {"glow colour, source over", {1, 1, 1, 0.43f}, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, true},
      {"tinted, additive", {0.9f, 0.5f, 0.2f, 0.8f}, true, GL_SRC_ALPHA, GL_ONE, false, true},
      {"white, additive", {1, 1, 1, 1}, true, GL_SRC_ALPHA, GL_ONE, true, true},
      {"white, no blend", {1, 1, 1, 1}, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true, false},
      {"black, no blend", {0, 0, 0, 1}, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, false},
      {"a hair under white", {1, 1, 0.999f, 1}, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, true},
      {"white, blend by colour", {1, 1, 1, 1}, true, GL_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA, true, false},
      {"white, one minus alpha on both", {1, 1, 1, 1}, true, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, true, false},
  };
  const std::vector<unsigned char> bare = Draw(texture, cases[0], kNoSprite);
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlainFill fill;
    const std::vector<unsigned char> plain = Draw(texture, c, kPlainSprite);
    const std::vector<unsigned char> filled = Draw(texture, c, kFilledSprite, &fill);
    EXPECT_GT(DifferentValues(plain, bare), 1000) << "the picture did not show";
    EXPECT_EQ(DifferentValues(plain, filled), 0);
    EXPECT_EQ(fill.replaced, c.want_replaced);
    EXPECT_EQ(fill.alpha_tested, c.want_alpha_tested);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  }
  glDeleteTextures(1, &texture);
}
