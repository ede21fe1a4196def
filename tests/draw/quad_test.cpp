// The centred textured quad drawn whole or over its picture's visible texels only: the same pixels.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <vector>

#include "assets/textures.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_pixels.h"
#include "support/test_textures.h"

namespace {

// A 20 x 30 picture like a wing frame: clear margins of different widths on all four sides,
// inside them opaque and half-clear texels of changing colours. The clear texels are magenta, as
// a picture that is not premultiplied may hold them: under the blend they still add nothing.
std::vector<unsigned char> MarginPicture() {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 3 && x < 16 && y >= 7 && y < 25;
      const bool edge = x == 3 || x == 15 || y == 7 || y == 24;
      rgba.insert(rgba.end(), {static_cast<unsigned char>(inside ? 12 * x : 255), static_cast<unsigned char>(inside ? 8 * y : 0),
                               static_cast<unsigned char>(inside ? 90 : 255),
                               static_cast<unsigned char>(!inside ? 0 : edge ? 128 : (x + y) % 5 == 0 ? 0 : 255)});
    }
  }
  return rgba;
}

// A striped background, the sprite drawn over it (blended, as the eagles are) at (x, y) with
// scale (sx, sy), and the whole window read back; with fragments, how many fragments the sprite's
// draw made. Counted, an alpha test that passes everything is on: the plain fill's own test would
// hide the fragments of alpha 0 from the count.
std::vector<unsigned char> Draw(unsigned int texture, bool visible_only, QuadPicture picture, float x, float y,
                                float sx, float sy, bool blend, long* fragments = nullptr) {
  StartFrame();
  SetLayoutProjection();
  GLState::Enable(GL_TEXTURE_2D);
  DrawColourBands();
  GLState::Color(1, 1, 1, 1);
  if (blend) GLState::Enable(GL_BLEND);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLState::BindTexture(texture);
  GLState::PushMatrix();
  GLState::Translate(x, y, 0.0f);
  GLState::Scale(sx, sy, 1.0f);
  if (fragments) {
    GLState::AlphaFunc(GL_ALWAYS, 0.0f);
    GLState::Enable(GL_ALPHA_TEST);
  }
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  if (visible_only) {
    VisibleTexturedQuad(texture, 10.0f, 15.0f, picture);
  } else {
    TexturedQuad(10.0f, 15.0f, picture);
  }
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint passed = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
  glDeleteQueries(1, &query);
  if (fragments) *fragments = static_cast<long>(passed);
  GLState::Disable(GL_ALPHA_TEST);
  GLState::PopMatrix();
  GLState::Disable(GL_BLEND);
  return ReadTestWindow();
}

int DifferentPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  }
  return n;
}

}  // namespace

TEST(VisibleTexelsTest, FindsTheBoxAroundTexelsAboveAlphaZero) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> visible;  // x, y pairs of texels with alpha above zero
    TexelBox want;
  } cases[] = {
      {"margins both ways", 6, 5, {2, 1, 4, 3, 3, 2}, {2, 1, 5, 4, 6, 5}},
      {"the four corners", 4, 3, {0, 0, 3, 2}, {0, 0, 4, 3, 4, 3}},
      {"one texel", 5, 5, {4, 0}, {4, 0, 5, 1, 5, 5}},
      {"nothing visible", 3, 2, {}, {0, 0, 0, 0, 3, 2}},
      {"a lone column on the left, rows apart", 7, 9, {0, 8, 0, 1, 2, 4}, {0, 1, 3, 9, 7, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> rgba(static_cast<size_t>(c.width * c.height * 4), 200);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
    for (size_t i = 0; i < c.visible.size(); i += 2) rgba[static_cast<size_t>((c.visible[i + 1] * c.width + c.visible[i]) * 4 + 3)] = 1;
    const TexelBox box = FindVisibleTexels(c.width, c.height, rgba.data());
    EXPECT_EQ(box.x0, c.want.x0);
    EXPECT_EQ(box.y0, c.want.y0);
    EXPECT_EQ(box.x1, c.want.x1);
    EXPECT_EQ(box.y1, c.want.y1);
    EXPECT_EQ(box.width, c.want.width);
    EXPECT_EQ(box.height, c.want.height);
  }
}

// Drawn blended as the eagles are (both headings, both pictures, off the pixel grid), the quad
// over the visible texels only leaves every pixel as the whole quad does, with fewer fragments.
TEST(VisibleTexturedQuadTest, SamePixelsAsTheWholeQuadWithTheClearMarginsLeftOut) {
  RequireGLContext();
  const unsigned int texture = UploadPackPicture(20, 30, MarginPicture());
  TexelBox box;
  ASSERT_TRUE(VisibleTexelBox(texture, &box));
  EXPECT_EQ(box.x0, 3);
  EXPECT_EQ(box.x1, 16);
  EXPECT_EQ(box.y0, 7);
  EXPECT_EQ(box.y1, 25);
  const struct {
    float x, y, sx, sy;
  } placings[] = {{256.0f, 256.0f, 4.5f, 4.5f}, {131.37f, 300.61f, -4.5f, 4.5f}, {400.2f, 97.9f, 4.5f, 4.5f},
                  {250.5f, 250.5f, 1.0f, 1.0f}, {200.13f, 180.77f, -3.3f, 2.7f}};
  for (QuadPicture picture : {kPictureAsIs, kPictureMirrored}) {
    for (const auto& p : placings) {
      SCOPED_TRACE(testing::Message() << (picture == kPictureMirrored ? "mirrored" : "as is") << " at " << p.x
                                      << ", " << p.y << " scaled " << p.sx << " x " << p.sy);
      long whole_fragments = 0, visible_fragments = 0;
      const std::vector<unsigned char> whole = Draw(texture, false, picture, p.x, p.y, p.sx, p.sy, true, &whole_fragments);
      const std::vector<unsigned char> visible =
          Draw(texture, true, picture, p.x, p.y, p.sx, p.sy, true, &visible_fragments);
      const std::vector<unsigned char> bare = Draw(0, false, picture, p.x, p.y, 0.0f, 0.0f, true);
      EXPECT_GT(DifferentPixels(whole, bare), 0) << "the sprite did not show";
      EXPECT_EQ(DifferentPixels(whole, visible), 0);
      EXPECT_LT(visible_fragments, whole_fragments) << "the clear margins were drawn all the same";
    }
  }
  // Not given back: its name could come again for a test picture of the same size (see the next test).
}

// Where a fragment of alpha 0 would change its pixel (no blend), for a picture the pack did not
// upload, or for one visible in four fifths of it or more, the quad is drawn whole; a picture with
// nothing visible, blended, draws no fragment.
TEST(VisibleTexturedQuadTest, WholeWhereTheCutWouldShowAndNothingOfAClearPicture) {
  RequireGLContext();
  const unsigned int pack = UploadPackPicture(20, 30, MarginPicture());
  const unsigned int other = MakeTestTexture(20, 30, MarginPicture());
  for (unsigned int texture : {pack, other}) {
    for (bool blend : {false, true}) {
      if (blend && texture == pack) continue;  // the cut, covered above
      SCOPED_TRACE(testing::Message() << (texture == pack ? "pack picture" : "other picture")
                                      << (blend ? ", blended" : ", unblended"));
      long whole_fragments = 0, visible_fragments = 0;
      EXPECT_EQ(DifferentPixels(Draw(texture, true, kPictureMirrored, 256, 256, 4.5f, 4.5f, blend, &visible_fragments),
                                Draw(texture, false, kPictureMirrored, 256, 256, 4.5f, 4.5f, blend, &whole_fragments)),
                0);
      EXPECT_EQ(visible_fragments, whole_fragments);
    }
  }
  glDeleteTextures(1, &other);
  // Boxes of 84 % (a margin of one texel) and exactly 80 % of the picture are drawn whole, too
  // little to cut, one of 78 % is cut; the pixels are the whole quad's either way.
  const struct {
    int clear_left, clear_right, clear_bottom, clear_top;
    bool cut;
  } margins[] = {{1, 1, 1, 1, false}, {0, 0, 3, 3, false}, {1, 1, 2, 2, true}};
  for (const auto& m : margins) {
    SCOPED_TRACE(testing::Message() << "box of " << 20 - m.clear_left - m.clear_right << " x "
                                    << 30 - m.clear_bottom - m.clear_top << " texels");
    std::vector<unsigned char> rgba = MarginPicture();
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool clear = x < m.clear_left || x >= 20 - m.clear_right || y < m.clear_bottom || y >= 30 - m.clear_top;
        rgba[static_cast<size_t>((y * 20 + x) * 4 + 3)] = clear ? 0 : 200;
      }
    }
    const unsigned int mostly = UploadPackPicture(20, 30, rgba);
    long whole_fragments = 0, visible_fragments = 0;
    EXPECT_EQ(DifferentPixels(Draw(mostly, true, kPictureAsIs, 256, 256, 4.5f, 4.5f, true, &visible_fragments),
                              Draw(mostly, false, kPictureAsIs, 256, 256, 4.5f, 4.5f, true, &whole_fragments)),
              0);
    if (m.cut) {
      EXPECT_LT(visible_fragments, whole_fragments);
    } else {
      EXPECT_EQ(visible_fragments, whole_fragments);
    }
  }
  const unsigned int clear = UploadPackPicture(4, 4, std::vector<unsigned char>(64, 0));
  const std::vector<unsigned char> bare = Draw(0, false, kPictureAsIs, 256, 256, 0.0f, 0.0f, true);
  long fragments = -1;
  EXPECT_EQ(DifferentPixels(Draw(clear, true, kPictureAsIs, 256, 256, 4.5f, 4.5f, true, &fragments), bare), 0);
  EXPECT_EQ(fragments, 0);
}

// The bottom rows counted as covered are painted whole by the quad, drawn unblended in white over
// black; a quad square on the window misses at most the one row its top edge lies in, and one
// that does not span the window's width, lies above its bottom or is turned counts none.
TEST(BottomRowsCoveredTest, CountsRowsTheQuadPaintsWhole) {
  const struct {
    const char* what;
    int width, height;
    float x, y, half_width, half_height, turn;  // layout units; turned by degrees about the centre
    bool square;  // lies square on the window across its width and along its bottom edge
  } cases[] = {
      {"the tray band at 1280 x 720", 1280, 720, 256, 20, 256, 20, 0, true},
      {"an odd window and a band off the grid", 333, 211, 256, 20.3f, 256, 20.3f, 0, true},
      {"wider than the window, reaching below it", 640, 480, 250, 10, 300, 30.7f, 0, true},
      {"turned a quarter", 512, 512, 256, 30, 30, 256, 90, true},
      {"the whole window", 300, 200, 256, 256, 300, 300, 0, true},
      {"a pixel short of the right edge", 512, 512, 255, 20, 256, 20, 0, false},
      {"lifted off the bottom", 512, 512, 256, 41, 256, 20, 0, false},
      {"turned a little", 512, 512, 256, 20, 300, 40, 3, false},
  };
  const unsigned int white = WhiteTestTexture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartFrame(c.width, c.height);
    SetLayoutProjection();
    GLState::Enable(GL_TEXTURE_2D);
    GLState::BindTexture(white);
    GLState::Translate(c.x, c.y, 0);
    GLState::Rotate(c.turn, 0, 0, 1);
    const int counted = BottomRowsCovered(c.half_width, c.half_height);
    TexturedQuad(c.half_width, c.half_height, kPictureAsIs);
    const std::vector<unsigned char> window = ReadTestWindow(c.width, c.height);
    int painted = 0;  // whole white rows from the bottom
    for (bool whole = true; whole && painted < c.height; painted += whole ? 1 : 0) {
      for (int x = 0; x < c.width && whole; ++x) whole = window[(static_cast<size_t>(painted) * c.width + x) * 4] == 255;
    }
    EXPECT_LE(counted, painted);
    if (c.square) {
      EXPECT_GE(counted, painted - 1);
      EXPECT_GT(counted, 0);
    } else {
      EXPECT_EQ(counted, 0);
    }
  }
  StartFrame();
}
