// The texts that must read at 640 x 480, measured on real pixels: the game's own layout, counter,
// price and record board and the menu's footer, drawn by the game's code from the built data.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/screens.h"
#include "audio/sound_engine.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "draw/text.h"
#include "draw/frame_draws.h"
#include "game/score.h"
#include "game/world.h"
#include "gui/layouts.h"
#include "math/frame_time.h"
#include "math/random.h"
#include "support/fresh_start.h"
#include "support/gl_context.h"
#include "support/play_recorder.h"
#include "support/test_frame.h"
#include "support/replay_support.h"
#include "support/test_paths.h"
#include "support/test_textures.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// What reads at 640 x 480 (the art check's thresholds, content/art/gen/legibility.py): the contrast
// of a text's strokes to the plate right under them, the ink a stroke lays across (px), and the
// height of the text's half-covered rows (px), by the size the text is printed at.
constexpr double kMinContrast = 4.5;
double MinStroke(int size) { return size == 5 ? 1.6 : size == 4 ? 1.4 : 1.2; }
double MinHeight(int size) { return size == 5 ? 7.0 : size == 4 ? 5.0 : 4.0; }

struct Frame {
  std::vector<unsigned char> rgb;  // kWidth x kHeight, rows from the bottom
  const unsigned char* At(int x, int y) const { return &rgb[3 * (size_t(y) * kWidth + size_t(x))]; }
};

Frame ReadFrame() {
  Frame f;
  f.rgb.resize(3 * size_t(kWidth) * kHeight);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
  return f;
}

double Luminance(const unsigned char* p) {
  double l[3];
  for (int k = 0; k < 3; ++k) {
    const double c = p[k] / 255.0;
    l[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double Contrast(const unsigned char* a, const unsigned char* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One text as drawn: the three frames of the same scene with the font made clear (the plate alone),
// made solid (every glyph square in the text's own colour) and as it is (the text over its plate).
struct Scene {
  Frame bare, solid, lettered;
};

// The ink of the text at a pixel, 0 .. 1: how far the lettered pixel moved from the plate towards
// the text's colour, on the channel where the two differ most.
double Ink(const Scene& s, int x, int y) {
  const unsigned char *b = s.bare.At(x, y), *c = s.solid.At(x, y), *l = s.lettered.At(x, y);
  int k = 0;
  for (int i = 1; i < 3; ++i) {
    if (std::abs(c[i] - b[i]) > std::abs(c[k] - b[k])) k = i;
  }
  if (c[k] == b[k]) return 0.0;
  return std::clamp(double(l[k] - b[k]) / double(c[k] - b[k]), 0.0, 1.0);
}

// A text's pixels: a box of window pixels, x0..x1 and y0..y1 inclusive.
struct Box {
  int x0, y0, x1, y1;
};

// The texts of a scene in reading order (top line first, then left to right): the pixels the solid
// glyph squares change, joined where they touch.
std::vector<Box> Texts(const Scene& s) {
  auto differs = [&](int x, int y) {
    const unsigned char *b = s.bare.At(x, y), *c = s.solid.At(x, y);
    return std::abs(b[0] - c[0]) + std::abs(b[1] - c[1]) + std::abs(b[2] - c[2]) > 24;
  };
  std::vector<int> seen(size_t(kWidth) * kHeight, 0);
  std::vector<Box> out;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (seen[size_t(y) * kWidth + size_t(x)] || !differs(x, y)) continue;
      Box box{x, y, x, y};
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[size_t(y) * kWidth + size_t(x)] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        box = {std::min(box.x0, px), std::min(box.y0, py), std::max(box.x1, px), std::max(box.y1, py)};
        const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[0] >= kWidth || n[1] < 0 || n[1] >= kHeight) continue;
          int& mark = seen[size_t(n[1]) * kWidth + size_t(n[0])];
          if (mark || !differs(n[0], n[1])) continue;
          mark = 1;
          todo.push_back({n[0], n[1]});
        }
      }
      out.push_back(box);
    }
  }
  std::sort(out.begin(), out.end(), [](const Box& a, const Box& b) {
    return a.y1 != b.y1 ? a.y1 > b.y1 : a.x0 < b.x0;
  });
  return out;
}

struct Measured {
  double contrast, stroke, height;
};

// As the art check measures: the median contrast of the strokes' full pixels (ink >= 0.85) to the
// plate under them; the median ink across a stroke (a run of pixels with ink >= 1/3 along a row,
// with its two fainter neighbours); the rows holding ink of at least one half.
Measured Measure(const Scene& s, const Box& box) {
  std::vector<double> ratios, runs;
  int top = -1, bottom = kHeight;
  for (int y = box.y0; y <= box.y1; ++y) {
    bool half = false;
    for (int x = box.x0; x <= box.x1; ++x) {
      const double ink = Ink(s, x, y);
      if (ink >= 0.85) ratios.push_back(Contrast(s.lettered.At(x, y), s.bare.At(x, y)));
      half = half || ink >= 0.5;
    }
    if (half) top = std::max(top, y), bottom = std::min(bottom, y);
    for (int x = box.x0; x <= box.x1;) {
      if (Ink(s, x, y) < 1.0 / 3) {
        ++x;
        continue;
      }
      double width = x > box.x0 ? Ink(s, x - 1, y) : 0.0;
      for (; x <= box.x1 && Ink(s, x, y) >= 1.0 / 3; ++x) width += Ink(s, x, y);
      if (x <= box.x1) width += Ink(s, x, y);
      runs.push_back(width);
    }
  }
  auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(ratios), median(runs), top >= bottom ? double(top - bottom + 1) : 0.0};
}

// A seed after which the first RandomBelow(effects_random, 255), the record lines' green while the player holds the
// record, is `green`: the flicker at its red end (0) or its yellow end (254).
unsigned SeedForGreen(int green) {
  for (unsigned seed = 1; seed < 1000000; ++seed) {
    SeedStream(effects_random, seed);
    if (RandomBelow(effects_random, 255) == green) return seed;
  }
  return 0;
}

class Legibility : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveGameData()) GTEST_SKIP() << "no data folder at " << DataDir();
    RequireGLContext();
    SetPlayHook(RecordPlayInstead);  // no sound is played
    ASSERT_TRUE(StartGameIn(PrivateDataCopy("legibility")));
    ResizeTestWindow(kWidth, kHeight);
    clear_font_ = SolidTestTexture(255, 255, 255, 0);
    solid_font_ = SolidTestTexture(255, 255, 255, 255);
  }
  void TearDown() override {
    if (!HaveGameData()) return;
    glDeleteTextures(1, &clear_font_);
    glDeleteTextures(1, &solid_font_);
    ResizeTestWindow(512, 512);
    SetPlayHook(nullptr);
  }

  // The scene drawn as the frame loop draws a screen (layout space, texturing on, colour white),
  // three times: with the font clear, solid and as it is. `seed` goes to the generator before each.
  Scene Draw(void (*screen)(), unsigned seed) {
    const unsigned real_font = font;
    Scene s;
    const struct { unsigned face; Frame* frame; } passes[] = {
        {clear_font_, &s.bare}, {solid_font_, &s.solid}, {real_font, &s.lettered}};
    for (const auto& pass : passes) {
      font = pass.face;
      SeedStream(effects_random, seed);
      GLState::Viewport(0, 0, kWidth, kHeight);
      GLState::ClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      GLState::LoadIdentity();
      GLState::Color(1, 1, 1, 1);
      PushLayoutSpace();
      GLState::Enable(GL_TEXTURE_2D);
      screen();
      PopLayoutSpace();
      *pass.frame = ReadFrame();
    }
    font = real_font;
    return s;
  }

  unsigned clear_font_ = 0, solid_font_ = 0;
};

// The game screen's texts as its frame pass draws them over the in-game layout.
void GameTexts() {
  gui.Display();
  CapStore();
  QueueCarrotCounter();
  QueueRecordLines(UpdateRecord());
  DrawQueued();
}
// The menu as it is shown (its layout, its rabbit and its footer lines).
void MenuTexts() {
  MenuScreen(GuiInput());
  DrawQueued();
}

TEST_F(Legibility, BoardCounterPriceAndMenuFooterReadAt640x480) {
  struct Text {
    const char* what;
    int size;  // the size it is printed at
  };
  const Text game_texts[] = {{"record line", 4}, {"carrot counter", 4}, {"new-hole price", 4}, {"score line", 4}};
  const Text footer[] = {{"credit line", 5}, {"dedication line", 3}};
  const unsigned red_end = SeedForGreen(0), yellow_end = SeedForGreen(254);
  ASSERT_NE(red_end, 0u);
  ASSERT_NE(yellow_end, 0u);
  const struct {
    const char* what;
    void (*screen)();
    int carrots, price, score, record;
    unsigned seed;
    std::vector<Text> texts;
  } cases[] = {
      {"white: carrots to spare, no record held", GameTexts, 16, 12, 5, 42, 1, {std::begin(game_texts), std::end(game_texts)}},
      {"red: the store full, the price out of reach, the record at its red end", GameTexts, 99, 120, 60, 60,
       red_end, {std::begin(game_texts), std::end(game_texts)}},
      {"yellow: the record at its yellow end", GameTexts, 40, 12, 60, 60, yellow_end,
       {std::begin(game_texts), std::end(game_texts)}},
      {"menu footer", MenuTexts, 0, 12, 0, 0, 1, {std::begin(footer), std::end(footer)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.n_carrots = c.carrots;
    game.hole_price = c.price;
    game.user_score = c.score;
    game.run.user_record = c.record;
    frame_seconds = 0.0f;  // the menu's rabbit holds still
    const Scene scene = Draw(c.screen, c.seed);
    const std::vector<Box> boxes = Texts(scene);
    ASSERT_EQ(boxes.size(), c.texts.size()) << "texts found on the screen";
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Text& t = c.texts[i];
      const Box& b = boxes[i];
      // Which text is which goes by reading order; the message says where the measured one lies.
      const std::string where = std::string(t.what) + " (text " + std::to_string(i + 1) +
                                " from the top left, layout x " + std::to_string(b.x0 * 512 / kWidth) + ".." +
                                std::to_string((b.x1 + 1) * 512 / kWidth) + ", y " +
                                std::to_string(b.y0 * 512 / kHeight) + ".." + std::to_string((b.y1 + 1) * 512 / kHeight) + ")";
      const Measured m = Measure(scene, b);
      std::printf("legibility: %-16s contrast %5.2f  stroke %4.2f px  height %4.1f px  (%s)\n", t.what, m.contrast,
                  m.stroke, m.height, c.what);
      EXPECT_GE(m.contrast, kMinContrast) << where;
      EXPECT_GE(m.stroke, MinStroke(t.size)) << where;
      EXPECT_GE(m.height, MinHeight(t.size)) << where;
    }
  }
}

}  // namespace
