// The frame's draw list: queued data made into GL in the order queued, each kind leaving the state as the game expects.
#include "draw/frame_draws.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "draw/gl_state.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

Sprite Square(unsigned int picture, float x, float y, Rgba colour) {
  Sprite s;
  s.picture = picture;
  s.x = x;
  s.y = y;
  s.half_width = s.half_height = 20.0f;
  s.colour[0] = colour.r;
  s.colour[1] = colour.g;
  s.colour[2] = colour.b;
  s.colour[3] = colour.a;
  return s;
}

void StartLayoutFrame() {
  RequireGLContext();
  StartFrame();
  SetLayoutProjection();
  GLState::Enable(GL_TEXTURE_2D);
}

}  // namespace

// Later draws cover earlier ones, across kinds: the list keeps the order it was given.
TEST(FrameDraws, MakesTheDrawsInTheOrderQueued) {
  StartLayoutFrame();
  const unsigned int white = WhiteTestTexture();
  QueueDraw(Square(white, 100, 100, Rgba{1, 0, 0, 1}));
  QueueDraw(SpriteRun{{Square(white, 110, 100, Rgba{0, 1, 0, 1})}});
  QueueDraw(BlendedSprites{white, {Square(white, 120, 100, Rgba{0, 0, 1, 1})}});
  EXPECT_EQ(QueuedDraws(), 3);
  EXPECT_TRUE(PixelIs(85, 100, kBlack)) << "queueing drew";
  DrawQueued();
  EXPECT_EQ(QueuedDraws(), 0);
  EXPECT_TRUE(PixelIs(85, 100, kRed));
  EXPECT_TRUE(PixelIs(95, 100, kGreen));
  EXPECT_TRUE(PixelIs(110, 100, kBlue));
  // Drawn once: a second draw of the emptied queue changes nothing.
  const std::vector<unsigned char> once = ReadTestWindow();
  DrawQueued();
  EXPECT_EQ(DifferentValues(once, ReadTestWindow()), 0);
}

// A full-screen picture blends at its alpha; at 0 or below it shows nothing, yet leaves the GL
// state exactly as a shown one does (the game's fade queues it every frame, shown or not).
TEST(FrameDraws, FullScreenPictureShowsAtItsAlphaAndLeavesOneState) {
  StartLayoutFrame();
  FullScreenPicture fade;
  fade.picture = WhiteTestTexture();
  fade.alpha = 0.5f;
  QueueDraw(fade);
  DrawQueued();
  const std::vector<unsigned char> half = ReadTestWindow();
  EXPECT_NEAR(half[(256 * 512 + 256) * 4], 128, 1);
  const GLStateCopy shown = GLState::current;

  for (const float alpha : {0.0f, -0.25f}) {
    SCOPED_TRACE(alpha);
    StartLayoutFrame();
    DrawColourBands();
    const std::vector<unsigned char> under = ReadTestWindow();
    fade.alpha = alpha;
    QueueDraw(fade);
    DrawQueued();
    EXPECT_EQ(DifferentValues(under, ReadTestWindow()), 0);
    EXPECT_EQ(GLState::current.blend, shown.blend);
    EXPECT_EQ(GLState::current.depth_mask, shown.depth_mask);
    EXPECT_EQ(std::memcmp(GLState::current.colour, shown.colour, sizeof shown.colour), 0);
  }
}

// A text line is formatted when queued (what the update saw is what shows), cut as the font's
// printer cuts, and drawn in its colour with white current again afterwards.
TEST(FrameDraws, TextIsFormattedWhenQueuedAndLeavesWhite) {
  StartLayoutFrame();
  int carrots = 7;
  QueueText(60, 4, 4, false, Rgba{1.0f, 0.1f, 0.0f, 1.0f}, "x %d", carrots);
  carrots = 99;
  QueueText(0, 0, 4, false, Rgba{}, "%s", std::string(400, 'a').c_str());
  ASSERT_EQ(QueuedFrameDraws().size(), 2u);
  const TextLine* counter = std::get_if<TextLine>(&QueuedFrameDraws()[0]);
  const TextLine* long_line = std::get_if<TextLine>(&QueuedFrameDraws()[1]);
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(long_line, nullptr);
  EXPECT_EQ(counter->text, "x 7");
  EXPECT_EQ(counter->colour.g, 0.1f);
  EXPECT_EQ(long_line->text.size(), 255u);
  DrawQueued();
  EXPECT_EQ(GLState::current.colour[0], 1.0f);
  EXPECT_EQ(GLState::current.colour[1], 1.0f);
  EXPECT_EQ(GLState::current.colour[2], 1.0f);
  EXPECT_EQ(GLState::current.colour[3], 1.0f);
}
