// Quads drawn together while the state copy defers leave the window and GL's state as each quad drawn alone.
#include "draw/quad_batch.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "draw/sprite.h"
#include "draw/text.h"
#include "support/gl_context.h"
#include "support/layout_writer.h"
#include "support/test_frame.h"
#include "support/test_paths.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

// A 4 x 4 picture of sixteen colours and alphas (some clear), nearest filtered: on a quad whose
// texel edges fall on pixel centres, a corner a hair off takes the texel beside it.
std::vector<unsigned char> Checks(unsigned char shade) {
  std::vector<unsigned char> rgba;
  for (int i = 0; i < 16; ++i) {
    rgba.insert(rgba.end(), {static_cast<unsigned char>(16 * i), shade, static_cast<unsigned char>(255 - 16 * i),
                             static_cast<unsigned char>(i % 5 == 0 ? 0 : i % 3 == 0 ? 128 : 255)});
  }
  return rgba;
}

// An 8 x 8 picture of a 4 x 4 block of Checks in a clear magenta margin: drawn over its visible
// texels only (a scissor box around them), as the game draws its rabbits and eagles.
std::vector<unsigned char> Framed() {
  const std::vector<unsigned char> inside = Checks(120);
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool in = x >= 2 && x < 6 && y >= 3 && y < 7;
      const unsigned char* t = &inside[4 * ((y - 3) * 4 + (x - 2))];
      rgba.insert(rgba.end(), {in ? t[0] : static_cast<unsigned char>(255), static_cast<unsigned char>(in ? t[1] : 0),
                               in ? t[2] : static_cast<unsigned char>(255), static_cast<unsigned char>(in ? t[3] : 0)});
    }
  }
  return rgba;
}

struct Pictures {
  unsigned int a = 0, b = 0, framed = 0;
};

const Pictures& TestPictures() {
  static Pictures p = [] {
    Pictures made;
    made.a = UploadPackPicture(4, 4, Checks(40));
    made.b = UploadPackPicture(4, 4, Checks(220));
    made.framed = UploadPackPicture(8, 8, Framed());
    return made;
  }();
  return p;
}

// A sprite of 8 x 8 layout units (pixels, in the 512 x 512 test window) a side at (x, y): with x
// and y on half units, every texel edge lies on a pixel centre.
Sprite At(unsigned int picture, float x, float y) {
  Sprite s;
  s.picture = picture;
  s.x = x;
  s.y = y;
  s.half_width = s.half_height = 8.0f;
  return s;
}

// What a case draws, in the game's layout space, over the colour bands.
using Scene = std::function<void()>;

// The window after the scene, drawn over the bands either with every change sent to GL at once
// and each quad drawn alone, or deferred and batched as the frame's draw does; draws gets how many
// draws of quads GL was sent.
std::vector<unsigned char> DrawScene(const Scene& scene, bool deferred, long* draws) {
  StartFrame();
  SetLayoutProjection();
  GLState::Enable(GL_TEXTURE_2D);
  DrawColourBands();
  GLState::Enable(GL_BLEND);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const long before = QuadDraws();
  if (deferred) GLState::BeginDeferred();
  scene();
  if (deferred) GLState::EndDeferred();
  *draws = QuadDraws() - before;
  std::vector<unsigned char> window = ReadTestWindow();
  GLState::Disable(GL_BLEND);
  return window;
}

// A row of n sprites, each half a texel or so on from the last, alternately mirrored; the
// colour and picture of sprite i as given.
void Row(int n, const std::function<unsigned int(int)>& picture, const std::function<Rgba(int)>& colour, float y = 100.5f) {
  for (int i = 0; i < n; ++i) {
    Sprite s = At(picture(i), 20.5f + 13.0f * static_cast<float>(i), y + 0.5f * static_cast<float>(i % 4));
    s.lie = i % 2 ? kPictureMirrored : kPictureAsIs;
    const Rgba c = colour(i);
    s.colour[0] = c.r;
    s.colour[1] = c.g;
    s.colour[2] = c.b;
    s.colour[3] = c.a;
    DrawSprite(s);
  }
}

Rgba White(int) { return Rgba{}; }

// A font of 64 x 64 pixels in which every pixel differs from its neighbours, some clear: a
// glyph's corner a hair off shows.
void LoadTestFont() {
  std::string bytes;
  PutI32(bytes, 64);
  PutI32(bytes, 64);
  for (int i = 0; i < 64 * 64; ++i) {
    bytes.push_back(static_cast<char>(i * 7));
    bytes.push_back(static_cast<char>(i * 13 + 5));
    bytes.push_back(static_cast<char>(i / 16));
    bytes.push_back(static_cast<char>(i % 7 == 0 ? 0 : i % 3 == 0 ? 100 : 255));
  }
  const std::string dir = ScratchDir("quad_batch_font");
  ASSERT_TRUE(WriteTestFile(dir + "/font", bytes));
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  CreateFontTexture();
  ASSERT_EQ(chdir(previous), 0);
}

}  // namespace

// Each case is drawn both ways and the windows must match in every byte; the cases that batch
// must also have been sent as fewer draws (so the comparison is of the batched path), and the
// cases that cannot batch as many as alone.
TEST(QuadBatch, DeferredRunsLeaveTheWindowAsEachQuadAlone) {
  StartFrame();
  LoadTestFont();
  const Pictures& p = TestPictures();
  const struct {
    std::string name;
    Scene scene;
    long deferred_draws;  // -1: as many as drawn alone
  } cases[] = {
      {"25 of one picture, split over three draws", [&] { Row(25, [&](int) { return p.a; }, White); }, 3},
      {"the picture changes every third",
       [&] { Row(12, [&](int i) { return (i / 3) % 2 ? p.b : p.a; }, White); }, 4},
      {"the tint changes mid-run",
       [&] { Row(9, [&](int) { return p.a; }, [](int i) { return i < 4 ? Rgba{} : i < 7 ? Rgba{0.3f, 0.8f, 0.5f, 1.0f} : Rgba{1, 1, 1, 0.35f}; }); },
       3},
      {"blending switched off and on again between quads, once off for a quad",
       [&] {
         for (int i = 0; i < 6; ++i) {
           if (i == 3) GLState::Disable(GL_BLEND);
           DrawSprite(At(p.a, 40.5f + 20.0f * static_cast<float>(i), 200.5f));
           GLState::Disable(GL_BLEND);
           GLState::Enable(GL_BLEND);
         }
       },
       3},
      {"overlapping quads of two pictures keep their order",
       [&] { Row(10, [&](int i) { return i % 2 ? p.b : p.a; }, [](int i) { return Rgba{1, 1, 1, i % 3 ? 0.6f : 1.0f}; }, 300.5f); },
       10},
      {"a scissor box for some quads",
       [&] {
         for (int i = 0; i < 6; ++i) {
           if (i == 2) {
             GLState::Scissor(70, 0, 30, 512);
             GLState::Enable(GL_SCISSOR_TEST);
           }
           if (i == 4) GLState::Disable(GL_SCISSOR_TEST);
           DrawSprite(At(p.b, 40.5f + 14.0f * static_cast<float>(i), 150.5f));
         }
       },
       3},
      {"sprites cut to their visible texels, of one picture and then of another, join under one box",
       [&] {
         Row(7, [&](int i) { return i < 5 ? p.framed : p.a; }, White, 330.5f);
         Row(3, [&](int) { return p.framed; }, White, 380.5f);
       },
       3},
      {"quads half off the window are drawn alone, in their place",
       [&] {
         DrawSprite(At(p.a, 3.0f, 50.5f));
         DrawSprite(At(p.a, 12.5f, 52.5f));
         DrawSprite(At(p.a, 509.0f, 60.5f));
         DrawSprite(At(p.a, 20.5f, 55.5f));
       },
       4},
      {"turned, scaled and mirrored sprites are drawn alone",
       [&] {
         Sprite turned = At(p.a, 100.5f, 400.5f);
         turned.angle = 30.0f;
         Sprite scaled = At(p.b, 130.25f, 400.5f);
         scaled.scale_x = 1.37f;
         scaled.scale_y = 0.71f;
         scaled.half_width = 9.3f;
         Sprite mirrored = At(p.a, 160.5f, 400.5f);
         mirrored.scale_x = -1.0f;
         DrawSprite(turned);
         DrawSprite(scaled);
         DrawSprite(mirrored);
         DrawSprite(At(p.a, 190.5f, 400.5f));
       },
       3},
      {"quads and triangles take turns",
       [&] {
         GLState::BindTexture(p.a);
         for (int i = 0; i < 6; ++i) {
           GLState::PushMatrix();
           GLState::Translate(60.5f + 18.0f * static_cast<float>(i), 250.5f, 0.0f);
           DrawQuad(8.0f, 8.0f, WholePicture(kPictureAsIs), i < 3 ? kShapeQuad : kShapeTriangles);
           GLState::PopMatrix();
         }
       },
       2},
      {"lines of text in colours",
       [&] {
         glPrintText(20.5f, 460.0f, 6.0f, false, "Tarrowby %d", 2027);
         GLState::Color(0.2f, 0.9f, 0.3f, 0.8f);
         glPrintText(256.0f, 440.25f, 5.0f, true, "%s", "every glyph in one draw");
         GLState::Color(1, 1, 1, 1);
       },
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long alone_draws = 0, deferred_draws = 0;
    const std::vector<unsigned char> alone = DrawScene(c.scene, false, &alone_draws);
    const std::vector<unsigned char> batched = DrawScene(c.scene, true, &deferred_draws);
    EXPECT_EQ(DifferentValues(alone, batched), 0);
    long no_draws = 0;
    EXPECT_NE(DifferentValues(alone, DrawScene([] {}, false, &no_draws)), 0) << "the scene drew nothing";
    if (c.deferred_draws >= 0) {
      EXPECT_EQ(deferred_draws, c.deferred_draws) << "drawn alone in " << alone_draws;
    } else {
      EXPECT_LT(deferred_draws, alone_draws);
    }
  }
  StartFrame();
}

// While deferring, a change waits in the copy (GL keeps what it had) and a quad waits for the
// next; the end of the deferral sends both, so GL holds what the copy says and the quad shows.
TEST(QuadBatch, EndOfDeferralSendsTheWaitingChangesAndQuads) {
  StartFrame();
  SetLayoutProjection();
  GLState::BeginDeferred();
  GLState::Enable(GL_TEXTURE_2D);
  GLState::BindTexture(SolidTestTexture(0, 255, 0));
  GLState::Enable(GL_BLEND);
  GLState::Color(1, 1, 1, 1);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLState::PushMatrix();
  GLState::Translate(100.5f, 100.5f, 0.0f);
  const long before = QuadDraws();
  TexturedQuad(10, 10, kPictureAsIs);
  GLState::PopMatrix();
  EXPECT_EQ(QuadDraws(), before);  // waiting
  EXPECT_TRUE(PixelIs(100, 100, kBlack));
  GLState::EndDeferred();
  EXPECT_EQ(QuadDraws(), before + 1);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(PixelIs(100, 100, kGreen));
  EXPECT_TRUE(PixelIs(115, 100, kBlack));
  GLState::Disable(GL_BLEND);
  StartFrame();
}
