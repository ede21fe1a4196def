// The skills shop on a small layout of its own numbering: the first shop frame's pulse, price
// colours, purchases (direct level 2, exact price), what each level shows, and the cursor.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "app/frame.h"
#include "app/screens.h"
#include "assets/texture_tables.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "draw/text.h"
#include "screen_support.h"
#include "game/world.h"
#include "gui/layout_skills.h"
#include "gui/layouts.h"
#include "support/gl_context.h"
#include "support/skill_rows.h"
#include "support/test_frame.h"
#include "support/test_textures.h"
#include "support/test_paths.h"

namespace {

using namespace SkillsLayout;

// Each skill's row of shop buttons, as the skill table numbers them.
constexpr Row kSpeed = SkillNamed("speed").buttons;
constexpr Row kBuild = SkillNamed("build").buttons;
constexpr Row kEvasion = SkillNamed("evasion").buttons;
constexpr Row kEval = SkillNamed("eval").buttons;
constexpr Row kProgeny = SkillNamed("progeny").buttons;

// The shop's buttons on a grid, small and 50 x 40 units apart, so that every price label
// (from the tag's centre to 26 units right, 5 to 15 units below) falls on empty black.
void BuildShopLayout() {
  skills.buttons.clear();
  skills.background = 0;
  for (int i = 0; i < kShopButtons; ++i) {
    skills.buttons.push_back(
        GUILab::Button(0, 25.0f + 50.0f * static_cast<float>(i % 10), 470.0f - 40.0f * static_cast<float>(i / 10), 4, 4));
  }
  // Made-up picture names; only which one a button carries is looked at.
  for (int s = 0; s < kSkillCount; ++s) {
    for (int e = 0; e < 3; ++e) skill_pictures[s][e] = 900u + 10u * static_cast<unsigned int>(s) + static_cast<unsigned int>(e);
  }
}

// A font picture that is solid opaque white, so every glyph is a filled square of the text colour.
void MakeSolidFont() {
  const std::string dir = ScratchDir("shop_font");
  // 16 x 16 texels a glyph, so that filtering inside a glyph never reaches the picture's border.
  std::string bytes("\x00\x01\x00\x00\x00\x01\x00\x00", 8);
  bytes += std::string(256 * 256 * 4, '\xff');
  ASSERT_TRUE(WriteTestFile(dir + "/font", bytes));
  ASSERT_EQ(chdir(dir.c_str()), 0);
  CreateFontTexture();
}

struct Levels {
  int speed, build, evasion, eval, progeny;
};
void SetLevels(const Levels& l) {
  Level("speed") = l.speed;
  Level("build") = l.build;
  Level("evasion") = l.evasion;
  Level("eval") = l.eval;
  Level("progeny") = l.progeny;
}

class Shop : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFrontEndTest();
    BuildShopLayout();
    MakeSolidFont();
    Cursor::arrow = 1;  // made-up names that tell the two cursors apart
    Cursor::skill = 2;
    screens.show_skills = true;
    screens.show_menu = false;
    frame_seconds = 0.0f;
    PointAt(2, 2, false);
  }
  void TearDown() override { EndFrontEndTest(); }

  static void Frame() {
    GLState::ClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    screens.cursor = Cursor::arrow;
    SkillsScreen(GuiInput());
    DrawQueued();
  }
  // Inside the first glyph of the label under a tag, left of where the second glyph overlaps it.
  static TestPixel LabelPixel(int tag) {
    GUILab::Button* b = skills.GetButton(tag);
    return ReadTestPixel(static_cast<int>(b->position.x) + 2, static_cast<int>(b->position.y) - 10);
  }
  static void Click(int id) {
    PointAtButton(skills, id, true);
    Frame();
    PointAt(2, 2, false);
  }
};

enum Colour { kGreen075, kRed, kNone };

void ExpectLabel(TestPixel p, Colour c, int tag) {
  switch (c) {
    case kGreen075:
      EXPECT_EQ(p.r, 0) << "tag " << tag;
      EXPECT_NEAR(p.g, 191, 2) << "tag " << tag;
      EXPECT_EQ(p.b, 0) << "tag " << tag;
      break;
    case kRed:
      EXPECT_EQ(p.r, 255) << "tag " << tag;
      EXPECT_EQ(p.g, 0) << "tag " << tag;
      break;
    case kNone:
      EXPECT_EQ(p.r + p.g + p.b, 0) << "tag " << tag << " has a label";
      break;
  }
}

// The first shop frame of the run, at frame time 0: affordable prices at the pulse's midpoint.
TEST_F(Shop, FirstFrameShowsAffordablePricesGreenAtThreeQuartersAndOthersRed) {
  SetLevels({0, 0, 0, 1, 2});
  game.n_carrots = 12;  // speed's price exactly
  Frame();
  const struct { int tag; Colour colour; } cases[] = {
      {kSpeed.tag_x1, kGreen075},  // speed (12) = carrots: affordable
      {kBuild.tag_x1, kGreen075},  // build (5)
      {kEvasion.tag_x1, kRed},     // evasion (15)
      {kEval.tag_x1, kNone},       // eval is at 1: its level-1 tag is hidden, no label
      {kEval.tag_x2, kRed},        // ... and the level-2 price (35) under its level-2 tag
      {kProgeny.tag_x1, kNone},    // progeny at 2: no label at all
      {kProgeny.tag_x2, kNone},
  };
  for (const auto& c : cases) ExpectLabel(LabelPixel(c.tag), c.colour, c.tag);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f) << "colour left opaque white";

  // Three pulses a second between 0.5 and 1: a quarter of a pulse later the crest, half a pulse
  // after that the trough; the red price stays opaque throughout.
  const struct { float frame_time; int green; } pulse[] = {{1.0f / 12.0f, 255}, {1.0f / 6.0f, 128}};
  for (const auto& step : pulse) {
    frame_seconds = step.frame_time;
    Frame();
    const TestPixel p = LabelPixel(kSpeed.tag_x1);
    EXPECT_EQ(p.r, 0) << "frame time " << step.frame_time;
    EXPECT_NEAR(p.g, step.green, 2) << "frame time " << step.frame_time;
    ExpectLabel(LabelPixel(kEvasion.tag_x1), kRed, kEvasion.tag_x1);
  }
}

TEST_F(Shop, PurchasesFollowLevelAndPrice) {
  const struct {
    const char* what;
    Levels before;
    int carrots;
    int button;
    int Levels::*skill;
    int level_after;
    int carrots_after;
    bool sound;
  } cases[] = {
      {"speed 1 at its exact price", {0, 0, 0, 1, 0}, 12, kSpeed.buy_x1, &Levels::speed, 1, 0, true},
      {"speed 1 one carrot short", {0, 0, 0, 1, 0}, 11, kSpeed.buy_x1, &Levels::speed, 0, 11, false},
      {"speed 2 straight from 0", {0, 0, 0, 1, 0}, 30, kSpeed.buy_x2, &Levels::speed, 2, 5, true},
      {"speed 2 short of its price", {1, 0, 0, 1, 0}, 24, kSpeed.buy_x2, &Levels::speed, 1, 24, false},
      {"speed 1 again at level 1", {1, 0, 0, 1, 0}, 99, kSpeed.buy_x1, &Levels::speed, 1, 99, false},
      {"speed at 2 buys nothing", {2, 0, 0, 1, 0}, 99, kSpeed.buy_x2, &Levels::speed, 2, 99, false},
      {"build 1", {0, 0, 0, 1, 0}, 5, kBuild.buy_x1, &Levels::build, 1, 0, true},
      {"build 2", {0, 1, 0, 1, 0}, 15, kBuild.buy_x2, &Levels::build, 2, 0, true},
      {"evasion 1", {0, 0, 0, 1, 0}, 20, kEvasion.buy_x1, &Levels::evasion, 1, 5, true},
      {"evasion 2", {0, 0, 1, 1, 0}, 30, kEvasion.buy_x2, &Levels::evasion, 2, 0, true},
      {"eval 1 is already had", {0, 0, 0, 1, 0}, 99, kEval.buy_x1, &Levels::eval, 1, 99, false},
      {"eval 2", {0, 0, 0, 1, 0}, 35, kEval.buy_x2, &Levels::eval, 2, 0, true},
      {"progeny 1", {0, 0, 0, 1, 0}, 10, kProgeny.buy_x1, &Levels::progeny, 1, 0, true},
      {"progeny 2", {0, 0, 0, 1, 1}, 21, kProgeny.buy_x2, &Levels::progeny, 2, 1, true},
      {"the skill picture sells nothing", {0, 0, 0, 1, 0}, 99, kSpeed.picture, &Levels::speed, 0, 99, false},
      {"a price tag sells nothing", {0, 0, 0, 1, 0}, 99, kSpeed.tag_x1, &Levels::speed, 0, 99, false},
  };
  for (const auto& c : cases) {
    SetLevels(c.before);
    game.n_carrots = c.carrots;
    recorded_plays.clear();
    Click(c.button);
    const Levels after{Level("speed"), Level("build"), Level("evasion"), Level("eval"), Level("progeny")};
    Levels expected = c.before;
    expected.*c.skill = c.level_after;
    EXPECT_EQ(after.speed, expected.speed) << c.what;
    EXPECT_EQ(after.build, expected.build) << c.what;
    EXPECT_EQ(after.evasion, expected.evasion) << c.what;
    EXPECT_EQ(after.eval, expected.eval) << c.what;
    EXPECT_EQ(after.progeny, expected.progeny) << c.what;
    EXPECT_EQ(game.n_carrots, c.carrots_after) << c.what;
    ASSERT_EQ(recorded_plays.size(), c.sound ? 1u : 0u) << c.what;
    if (c.sound) {
      EXPECT_EQ(recorded_plays[0].slot, 1);
      EXPECT_EQ(recorded_plays[0].file, "powerup.wav");
      EXPECT_FLOAT_EQ(recorded_plays[0].gain, 2.0f);
    }
    EXPECT_TRUE(screens.show_skills) << c.what;
  }
}

TEST_F(Shop, EachLevelShowsItsPicturesTagsAndArrowFromTheNextFrame) {
  const struct {
    int level;
    unsigned int buy_x1_icon, buy_x2_icon;  // speed's pictures: 900 greyed, 901 full colour
    bool tag_x1_hidden, tag_x2_hidden, arrow_hidden;
  } cases[] = {
      {0, 900, 900, false, true, true},
      {1, 901, 900, true, false, false},
      {2, 901, 901, true, true, false},
  };
  for (const auto& c : cases) {
    SetLevels({c.level, 0, 0, 1, 0});
    Frame();
    EXPECT_EQ(skills.GetButton(kSpeed.buy_x1)->icon, c.buy_x1_icon) << "level " << c.level;
    EXPECT_EQ(skills.GetButton(kSpeed.buy_x2)->icon, c.buy_x2_icon) << "level " << c.level;
    EXPECT_EQ(skills.GetButton(kSpeed.tag_x1)->hidden, c.tag_x1_hidden) << "level " << c.level;
    EXPECT_EQ(skills.GetButton(kSpeed.tag_x2)->hidden, c.tag_x2_hidden) << "level " << c.level;
    EXPECT_EQ(skills.GetButton(kSpeed.arrow_x2)->hidden, c.arrow_hidden) << "level " << c.level;
  }
  // A purchase shows from the frame after it.
  SetLevels({0, 0, 0, 1, 0});
  game.n_carrots = 12;
  Click(kSpeed.buy_x1);
  EXPECT_EQ(Level("speed"), 1);
  EXPECT_FALSE(skills.GetButton(kSpeed.tag_x1)->hidden);
  Frame();
  EXPECT_TRUE(skills.GetButton(kSpeed.tag_x1)->hidden);
  EXPECT_FALSE(skills.GetButton(kSpeed.tag_x2)->hidden);
  EXPECT_FALSE(skills.GetButton(kSpeed.arrow_x2)->hidden);
  ExpectLabel(LabelPixel(kSpeed.tag_x2), kRed, kSpeed.tag_x2);  // (25) with no carrots left
  // The other skills' arrows stay as their levels say; the further arrows are never touched.
  skills.GetButton(kBuild.arrow_x1)->hidden = true;
  Frame();
  EXPECT_TRUE(skills.GetButton(kBuild.arrow_x2)->hidden);
  EXPECT_FALSE(skills.GetButton(kEval.arrow_x2)->hidden);  // eval at 1
  EXPECT_TRUE(skills.GetButton(kBuild.arrow_x1)->hidden);
}

TEST_F(Shop, SkillCursorOnlyOverAPurchaseThatWouldSucceed) {
  SetLevels({0, 0, 0, 1, 2});
  game.n_carrots = 12;
  const struct { int button; bool skill_cursor; } cases[] = {
      {kSpeed.buy_x1, true},      // speed 1 for 12
      {kSpeed.buy_x2, false},     // speed 2 for 25
      {kBuild.buy_x1, true},      // build 1 for 5
      {kEvasion.buy_x1, false},   // evasion 1 for 15
      {kEval.buy_x1, false},      // eval 1 already had
      {kProgeny.buy_x1, false},   // progeny at 2
      {kProgeny.buy_x2, false},
      {kSpeed.picture, false},    // a picture
      {kClose, false},            // close
  };
  for (const auto& c : cases) {
    PointAtButton(skills, c.button, false);
    Frame();
    EXPECT_EQ(screens.cursor, c.skill_cursor ? Cursor::skill : Cursor::arrow) << "button " << c.button;
  }
}

TEST_F(Shop, CloseGoesBackToTheGameSilently) {
  Click(kClose);
  EXPECT_FALSE(screens.show_skills);
  EXPECT_TRUE(recorded_plays.empty());
}

TEST_F(Shop, TheCarrotStoreIsShownOverTheLayout) {
  // A white background under everything; the count is drawn after it in the shop's wood brown, its
  // glyphs advancing from x 46: "x 1" ends where the fourth glyph of "x 11" begins.
  skills.background = SolidTestTexture(255, 255, 255);
  auto brown = [](TestPixel p) { return std::abs(p.r - 122) <= 1 && std::abs(p.g - 79) <= 1 && std::abs(p.b - 36) <= 1; };
  game.n_carrots = 1;
  Frame();
  EXPECT_TRUE(brown(ReadTestPixel(48, 463)));
  EXPECT_FALSE(brown(ReadTestPixel(73, 463)));
  game.n_carrots = 11;
  Frame();
  EXPECT_TRUE(brown(ReadTestPixel(48, 463)));
  EXPECT_TRUE(brown(ReadTestPixel(73, 463))) << "the count is not the store's";
  glDeleteTextures(1, &skills.background);
  skills.background = 0;
}

}  // namespace
