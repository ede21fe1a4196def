// Sprites drawn together in runs of one colour leave the window and the state as each sprite drawn alone.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "draw/gl_state.h"
#include "draw/sprite.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

// Over the colour bands, blended as the game draws its sprites: each sprite alone, or all as
// DrawSprites' runs.
std::vector<unsigned char> DrawOver(const std::vector<Sprite>& sprites, bool together) {
  StartFrame();
  SetLayoutProjection();
  GLState::Enable(GL_TEXTURE_2D);
  DrawColourBands();
  GLState::Enable(GL_BLEND);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (together) {
    DrawSprites(sprites);
  } else {
    for (const Sprite& s : sprites) DrawSprite(s);
  }
  // The runs put back all they switched: the plain fill's changes and the client arrays.
  EXPECT_EQ(GLState::current.tex_env_mode, static_cast<unsigned>(GL_MODULATE));
  EXPECT_FALSE(GLState::current.alpha_test);
  EXPECT_FALSE(GLState::current.vertex_array);
  EXPECT_FALSE(GLState::current.texture_coord_array);
  EXPECT_EQ(GLState::current.colour[0], 1.0f);
  EXPECT_EQ(GLState::current.colour[3], 1.0f);
  std::vector<unsigned char> window = ReadTestWindow();
  GLState::Disable(GL_BLEND);
  return window;
}

}  // namespace

// White sprites (drawn with the picture replacing the colour) beside tinted and half-clear ones
// (the colour modulating): a run decided under one colour must not carry over to the next, so a
// tint after white, white after a tint, and a clear texel of either all show as drawn alone.
TEST(DrawSprites, RunsOfOneColourLeaveTheWindowAsEachSpriteAlone) {
  StartFrame();
  const unsigned int picture = UploadPackPicture(
      2, 2, {250, 40, 40, 255, 40, 250, 40, 128, 30, 30, 250, 0, 250, 250, 250, 255});
  const float white[4] = {1, 1, 1, 1}, tint[4] = {0.5f, 0.9f, 0.2f, 1}, faint[4] = {1, 1, 1, 0.4f};
  const float* colours[] = {white, white, tint, white, faint, faint, tint, white};
  std::vector<Sprite> sprites;
  for (int i = 0; i < 8; ++i) {
    Sprite s;
    s.picture = picture;
    s.x = 40.0f + 55.0f * static_cast<float>(i);
    s.y = 100.0f + 30.0f * static_cast<float>(i % 3);
    s.half_width = s.half_height = 24.0f;
    s.lie = i % 2 ? kPictureMirrored : kPictureAsIs;
    for (int c = 0; c < 4; ++c) s.colour[c] = colours[i][c];
    sprites.push_back(s);
  }
  const std::vector<unsigned char> alone = DrawOver(sprites, false);
  const std::vector<unsigned char> together = DrawOver(sprites, true);
  EXPECT_EQ(alone, together);
  // The sprites did show: the window is not the bands alone.
  EXPECT_NE(alone, DrawOver({}, true));
}
