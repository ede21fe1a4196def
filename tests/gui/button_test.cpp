// Buttons: the strict inside test through the pointer mapping, and how the picture is drawn.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "assets/textures.h"
#include "draw/gl_state.h"
#include "gui/layout.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

struct InsideCase {
  const char* what;
  float x, y, half_width, half_height;  // the button
  int device_w, device_h;
  int cursor_x, cursor_y;  // window pixels, y downwards
  bool landscape;
  bool inside;
};

}  // namespace

TEST(ButtonInside, PointerMappingAndStrictEdges) {
  const InsideCase cases[] = {
      {"right edge is outside", 256, 256, 10, 10, 512, 512, 266, 256, false, false},
      {"just left of the right edge", 256, 256, 10, 10, 512, 512, 265, 256, false, true},
      {"left edge is outside", 256, 256, 10, 10, 512, 512, 246, 256, false, false},
      {"just right of the left edge", 256, 256, 10, 10, 512, 512, 247, 256, false, true},
      {"top edge is outside", 256, 256, 10, 10, 512, 512, 256, 512 - 266, false, false},
      {"just below the top edge", 256, 256, 10, 10, 512, 512, 256, 512 - 265, false, true},
      {"bottom edge is outside", 256, 256, 10, 10, 512, 512, 256, 512 - 246, false, false},
      {"half width 0", 256, 256, 0, 10, 512, 512, 256, 256, false, false},
      {"negative half width", 256, 256, -10, 10, 512, 512, 256, 256, false, false},
      // 512 * 530 / 1024 = 265 is inside, 512 * 532 / 1024 = 266 is not.
      {"wide window, inside", 256, 256, 10, 10, 1024, 512, 530, 256, false, true},
      {"wide window, on the edge", 256, 256, 10, 10, 1024, 512, 532, 256, false, false},
      // 512 * 519 / 1000 = 265.7 truncates to 265; 512 - 512 * 500 / 1000 = 256.
      {"truncated toward zero", 256, 256, 10, 10, 1000, 1000, 519, 500, false, true},
      {"pixel (0, 0) is layout (0, 512)", 0, 512, 1, 1, 640, 480, 0, 0, false, true},
      {"pixel (w, h) is layout (512, 0)", 512, 0, 1, 1, 640, 480, 640, 480, false, true},
      // Landscape: X = 512 - 512 * 200 / 512 = 312, Y = 512 - 512 * 100 / 512 = 412.
      {"landscape mapping", 312, 412, 1, 1, 512, 512, 100, 200, true, true},
      {"portrait formula in landscape", 100, 312, 1, 1, 512, 512, 100, 200, true, false},
      {"window size not known yet", 0, 512, 600, 600, 0, 0, 0, 0, false, false},
      {"far outside a tiny window", 256, 256, 10, 10, 1, 1, 2000000000, 5, false, false},
  };
  for (const InsideCase& c : cases) {
    GUILab::Button button(0, c.x, c.y, c.half_width, c.half_height);
    GUILab::inputPortrait(!c.landscape);
    GUILab::SetWindowSize(c.device_w, c.device_h);
    GUILab::inputCursor(c.cursor_x, c.cursor_y);
    GUILab::inputTouch(false);
    GUILab::inputTouch(true);
    EXPECT_EQ(button.isHovered(), c.inside) << c.what;
    EXPECT_EQ(button.isPressed(), c.inside) << c.what;
    EXPECT_EQ(button.isClicked(), c.inside) << c.what;
    button.hidden = true;  // hiding changes none of the answers
    EXPECT_EQ(button.isHovered(), c.inside) << c.what;
    EXPECT_EQ(button.isClicked(), c.inside) << c.what;
  }
  GUILab::inputPortrait(true);
  GUILab::inputTouch(false);
}

TEST(ButtonInside, HeldPointerClicksOnceAndPressesEveryFrame) {
  GUILab::Button button(0, 100, 100, 10, 10);
  GUILab::inputPortrait(true);
  GUILab::SetWindowSize(512, 512);
  GUILab::inputCursor(100, 512 - 100);
  GUILab::inputTouch(false);
  const struct { bool down, clicked, pressed; } frames[] = {
      {true, true, true}, {true, false, true}, {true, false, true},
      {false, false, false}, {true, true, true}};
  for (const auto& f : frames) {
    GUILab::inputTouch(f.down);
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(button.isClicked(), f.clicked);
    EXPECT_EQ(button.isPressed(), f.pressed);
  }
  GUILab::inputTouch(false);
}

namespace {

struct DrawCase {
  const char* what;
  float x, y, half_width, half_height;
  bool flip_x, flip_y, landscape;
  int cx, cy;                 // where the centre lands, in pixels
  RGB bl, br, tl, tr;         // colours 32 pixels from the centre
};

}  // namespace

// The picture has four coloured quarters: red bottom left, green bottom right, blue top left,
// white top right. Mirroring swaps them; the button's place does not move.
TEST(ButtonDisplay, QuartersLandWhereTheFlagsSay) {
  const DrawCase cases[] = {
      {"plain", 256, 256, 64, 64, false, false, false, 256, 256, kRed, kGreen, kBlue, kWhite},
      {"flip_x", 256, 256, 64, 64, true, false, false, 256, 256, kGreen, kRed, kWhite, kBlue},
      {"flip_y", 256, 256, 64, 64, false, true, false, 256, 256, kBlue, kWhite, kRed, kGreen},
      {"both", 256, 256, 64, 64, true, true, false, 256, 256, kWhite, kBlue, kGreen, kRed},
      {"negative half width", 256, 256, -64, 64, false, false, false, 256, 256,
       kGreen, kRed, kWhite, kBlue},
      {"off centre", 150, 350, 64, 64, false, false, false, 150, 350, kRed, kGreen, kBlue, kWhite},
      // Landscape: centred at (512 - y, x) and turned a quarter anticlockwise.
      {"landscape", 200, 300, 64, 64, false, false, true, 212, 200, kBlue, kRed, kWhite, kGreen},
  };
  for (const DrawCase& c : cases) {
    StartFrame();
    unsigned int tex = MakeTestTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255,
                                          0, 0, 255, 255, 255, 255, 255, 255});
    GUILab::Button button(tex, c.x, c.y, c.half_width, c.half_height);
    button.flip_x = c.flip_x;
    button.flip_y = c.flip_y;
    GUILab::inputPortrait(!c.landscape);
    button.Display();
    GUILab::inputPortrait(true);
    EXPECT_TRUE(PixelIs(c.cx - 32, c.cy - 32, c.bl)) << c.what;
    EXPECT_TRUE(PixelIs(c.cx + 32, c.cy - 32, c.br)) << c.what;
    EXPECT_TRUE(PixelIs(c.cx - 32, c.cy + 32, c.tl)) << c.what;
    EXPECT_TRUE(PixelIs(c.cx + 32, c.cy + 32, c.tr)) << c.what;
    EXPECT_TRUE(PixelIs(c.cx + 70, c.cy, kBlack)) << c.what;
    EXPECT_TRUE(PixelIs(c.cx, c.cy - 70, kBlack)) << c.what;
    glDeleteTextures(1, &tex);
  }
}

TEST(ButtonDisplay, MirroringKeepsTheInsideTest) {
  GUILab::inputPortrait(true);
  GUILab::SetWindowSize(512, 512);
  for (bool flip : {false, true}) {
    GUILab::Button button(0, 256, 256, 64, 64);
    button.flip_x = flip;
    button.flip_y = flip;
    GUILab::inputCursor(256 - 60, 512 - (256 + 60));
    EXPECT_TRUE(button.isHovered()) << flip;
    GUILab::inputCursor(256 + 65, 512 - 256);
    EXPECT_FALSE(button.isHovered()) << flip;
  }
}

TEST(ButtonDisplay, HiddenButtonDrawsNothing) {
  StartFrame();
  unsigned int tex = MakeTestTexture(1, 1, {255, 255, 255, 255});
  GUILab::Button button(tex, 256, 256, 100, 100);
  button.hidden = true;
  button.Display();
  EXPECT_TRUE(PixelIs(256, 256, kBlack));
  EXPECT_TRUE(PixelIs(200, 300, kBlack));
  button.hidden = false;
  button.Display();
  EXPECT_TRUE(PixelIs(256, 256, kWhite));
  glDeleteTextures(1, &tex);
}

// The picture's alpha blends it over what is below, in the current colour.
TEST(ButtonDisplay, BlendsWithPictureAlphaAndCurrentColour) {
  StartFrame();
  GLState::ClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned int tex = MakeTestTexture(2, 1, {255, 255, 255, 255, 255, 255, 255, 0});
  GUILab::Button button(tex, 256, 256, 64, 64);
  GLState::Color(1, 0, 0, 1);
  button.Display();
  GLState::Color(1, 1, 1, 1);
  EXPECT_TRUE(PixelIs(256 - 32, 256, kRed));   // opaque half, tinted red
  EXPECT_TRUE(PixelIs(256 + 32, 256, kBlue));  // transparent half shows the clear colour
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glDeleteTextures(1, &tex);
}

namespace {

// A 24 x 10 picture like the bait glow: wide clear margins around a soft middle, clear texels magenta.
std::vector<unsigned char> MarginPicture() {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool inside = x >= 5 && x < 20 && y >= 2 && y < 9;
      const unsigned char alpha = !inside ? 0 : (x + y) % 3 == 0 ? 0 : static_cast<unsigned char>(60 + 10 * x);
      rgba.insert(rgba.end(), {static_cast<unsigned char>(inside ? 10 * x : 255), static_cast<unsigned char>(inside ? 25 * y : 0),
                               static_cast<unsigned char>(inside ? 140 : 255), alpha});
    }
  }
  return rgba;
}

// Bands of colour, then the button in the current colour; the whole window read back.
std::vector<unsigned char> DrawButton(GUILab::Button& button, const float colour[4]) {
  StartFrame();
  SetLayoutProjection();
  GLState::Enable(GL_TEXTURE_2D);
  DrawColourBands();
  GLState::Color(colour[0], colour[1], colour[2], colour[3]);
  button.Display();
  GLState::Color(1, 1, 1, 1);
  return ReadTestWindow();
}

}  // namespace

// A button draws only over its picture's visible texels (the pack's pictures know them): the
// window comes out as with the whole picture drawn, mirrored or turned, opaque or pulsing as the
// bait glow does, and the scissor is off again afterwards.
TEST(ButtonDisplay, CutToTheVisibleTexelsLeavesTheSamePixels) {
  RequireGLContext();
  TextureInfo info;
  info.width = 24;
  info.height = 10;
  unsigned int cut_picture = 0;
  ASSERT_TRUE(UploadTexture(&cut_picture, info, MarginPicture().data()));
  TexelBox box;
  ASSERT_TRUE(VisibleTexelBox(cut_picture, &box));
  const unsigned int whole_picture = MakeTestTexture(24, 10, MarginPicture());  // no box: drawn whole
  const struct {
    const char* what;
    float x, y, half_width, half_height;
    bool flip_x, flip_y, landscape;
    float colour[4];
  } cases[] = {
      {"a glow", 251.7f, 199.3f, 115.0f, 10.0f, false, false, false, {1, 1, 1, 0.47f}},
      {"white, mirrored both ways", 130.2f, 330.9f, 61.0f, 37.0f, true, true, false, {1, 1, 1, 1}},
      {"landscape", 300.4f, 180.6f, 90.0f, 20.0f, false, false, true, {0.8f, 1, 0.6f, 1}},
      {"half off the window", 20.0f, 500.0f, 115.0f, 10.0f, true, false, false, {1, 1, 1, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GUILab::inputPortrait(!c.landscape);
    GUILab::Button cut(cut_picture, c.x, c.y, c.half_width, c.half_height);
    GUILab::Button whole(whole_picture, c.x, c.y, c.half_width, c.half_height);
    cut.flip_x = whole.flip_x = c.flip_x;
    cut.flip_y = whole.flip_y = c.flip_y;
    const std::vector<unsigned char> from_whole = DrawButton(whole, c.colour);
    const std::vector<unsigned char> from_cut = DrawButton(cut, c.colour);
    GUILab::inputPortrait(true);
    cut.hidden = true;
    EXPECT_GT(DifferentValues(from_whole, DrawButton(cut, c.colour)), 1000) << "the button did not show";
    EXPECT_EQ(DifferentValues(from_whole, from_cut), 0);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  }
  glDeleteTextures(1, &whole_picture);
}
