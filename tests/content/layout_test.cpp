// The five built layouts load through the game's layout reader with the buttons the screens use.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/content_tools.h"
#include "draw/gl_state.h"
#include "game/world.h"
#include "gui/layout.h"
#include "gui/layout_interface.h"
#include "gui/layout_reader.h"
#include "gui/layout_skills.h"
#include "support/gl_context.h"
#include "support/skill_rows.h"
#include "support/test_paths.h"

namespace {

struct Rect {
  float x, y, hw, hh;
};

Rect RectOf(const GUILab::Button& b) { return {b.position.x, b.position.y, b.half_width, b.half_height}; }

// Whether some whole number lies strictly inside both open spans (pointer positions are whole).
bool SharePoint(float a_lo, float a_hi, float b_lo, float b_hi) {
  float lo = std::max(a_lo, b_lo), hi = std::min(a_hi, b_hi);
  return std::floor(lo) + 1 < hi;
}

// Two buttons overlap when some pointer position is inside both.
bool Overlap(const Rect& a, const Rect& b) {
  return SharePoint(a.x - a.hw, a.x + a.hw, b.x - b.hw, b.x + b.hw) &&
         SharePoint(a.y - a.hh, a.y + a.hh, b.y - b.hh, b.y + b.hh);
}

// The shop's close and every skill's two buy buttons, in button order.
std::vector<int> ShopClicks() {
  std::vector<int> ids = {SkillsLayout::kClose};
  for (const SkillRow& skill : kSkillTable) {
    ids.push_back(skill.buttons.buy_x1);
    ids.push_back(skill.buttons.buy_x2);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct Screen {
  const char* file;
  int buttons;
  std::vector<int> clickable;  // buttons whose click the screen acts on through Event
};

const Screen kScreens[] = {
    {"menu.gui", 5, {1, 2, 3, 4, 5}},
    {"credits.gui", 2, {1, 2}},
    {"help_0.gui", 1, {1}},
    {"skills.gui", kShopButtons, ShopClicks()},
    // Tools, help, skills, back and the seven breed buttons (each hole block's b + 10).
    {"interface.gui", 121, {107, 108, 109, 110, 111, 121, 11, 26, 41, 56, 71, 86, 101}},
};

TEST(ContentLayouts, LoadWithTheirButtonsAndNoClickIsTakenByALaterButton) {
  RequireGLContext();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.file);
    GUILab layout;
    ASSERT_TRUE(layout.Load((DataDir() + "/" + s.file).c_str()));
    ASSERT_EQ(int(layout.buttons.size()), s.buttons);
    for (const GUILab::Button& b : layout.buttons) {
      EXPECT_GE(b.position.x, 0);
      EXPECT_LE(b.position.x, 512);
      EXPECT_GE(b.position.y, 0);
      EXPECT_LE(b.position.y, 512);
    }
    for (int id : s.clickable) {
      const GUILab::Button* b = layout.GetButton(id);
      ASSERT_NE(b, nullptr) << id;
      EXPECT_GT(b->half_width, 0) << "button " << id << " can never be clicked";
      for (int later = id + 1; later <= s.buttons; ++later) {
        EXPECT_FALSE(Overlap(RectOf(*b), RectOf(*layout.GetButton(later))))
            << "button " << later << " lies over button " << id << " and takes its clicks";
      }
    }
  }
}

// Where the game's own bands expect each in-game button.
TEST(ContentLayouts, InterfaceButtonsSitInTheirBands) {
  RequireGLContext();
  GUILab gui;
  ASSERT_TRUE(gui.Load((DataDir() + "/interface.gui").c_str()));
  using namespace InterfaceLayout;
  ASSERT_EQ(gui.buttons.size(), size_t(kButtons));
  auto within = [&](int id, float bottom, float top) {
    const GUILab::Button* b = gui.GetButton(id);
    EXPECT_GE(b->position.y - b->half_height, bottom) << "button " << id;
    EXPECT_LE(b->position.y + b->half_height, top) << "button " << id;
  };
  // Hole blocks: picture, slots, breed, sign, bar and the markers all in the burrows.
  const std::int32_t* bases = hole_button_ids;  // holes 0 .. 6
  float previous_x = -1;
  for (int hole = 0; hole < kHoleCount; ++hole) {
    SCOPED_TRACE(hole);
    for (int id = bases[hole]; id <= bases[hole] + 14; ++id) within(id, 40, 157);
    within(hole_marker_ids[hole], 40, 157);
    const GUILab::Button* picture = gui.GetButton(bases[hole]);
    EXPECT_GT(picture->position.x, previous_x) << "holes run left to right";
    EXPECT_GT(picture->half_width, 0);
    previous_x = picture->position.x;
    for (int other = 0; other < hole; ++other) {
      EXPECT_FALSE(Overlap(RectOf(*picture), RectOf(*gui.GetButton(bases[other]))));
    }
  }
  for (int id = kTrayBar; id <= kCarrotCounter; ++id) within(id, 0, 40);
  within(kBack, 0, 40);
  // The flying carrots end at (51, 26) on the counter icon.
  const GUILab::Button* counter = gui.GetButton(kCarrotCounter);
  EXPECT_LT(std::abs(counter->position.x - 51), counter->half_width);
  EXPECT_LT(std::abs(counter->position.y - 26), counter->half_height);
}

TEST(ContentLayouts, MenuButtonsShowTheirOwnPictures) {
  // Start-up dresses only the rabbit; quit, play, credits and new game are drawn from the layout's
  // pictures.
  std::string bytes = ReadBytes(DataDir() + "/menu.gui");
  LayoutData data;
  ASSERT_TRUE(ParseLayout(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), data));
  ASSERT_EQ(data.buttons.size(), 5u);
  for (int id : {1, 2, 3, 5}) {
    SCOPED_TRACE(id);
    const LayoutButton& b = data.buttons[size_t(id - 1)];
    ASSERT_GE(b.icon, 0);
    ASSERT_LT(size_t(b.icon), data.pictures.size());
    const LayoutPicture& p = data.pictures[size_t(b.icon)];
    int opaque = 0;
    for (size_t i = 3; i < size_t(p.width) * p.height * 4; i += 4) opaque += p.pixels[i] > 200;
    EXPECT_GT(opaque, int(p.width * p.height / 4)) << "the button's picture is mostly clear";
  }
}

class LayoutCompiler : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ToolPath("layouts").empty()) GTEST_SKIP() << "built without the data tools";
    // Each test its own folder: ctest runs them side by side.
    dir_ = ScratchDir(std::string("content_layouts_") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(WriteTestFile(dir_ + "/band.svg", kTwoBandSvg));
  }
  int Compile(const std::string& text, std::string& output) {
    WriteTestFile(dir_ + "/screen.txt", text);
    return RunTool("layouts", {dir_, dir_ + "/screen.txt", dir_ + "/screen.gui"}, output);
  }
  std::string dir_;
};

TEST_F(LayoutCompiler, EmbeddedPictureIsDrawnUprightOnItsButton) {
  std::string output;
  ASSERT_EQ(Compile("picture band band.svg\nbackground none\n"
                    "1 128 256 128 256 0 band # left half\n"
                    "2 384 256 128 256 1 band # hidden\n",
                    output),
            0)
      << output;
  RequireGLContext();
  GUILab layout;
  ASSERT_TRUE(layout.Load((dir_ + "/screen.gui").c_str()));
  ASSERT_EQ(layout.buttons.size(), 2u);
  EXPECT_FALSE(layout.GetButton(1)->hidden);
  EXPECT_TRUE(layout.GetButton(2)->hidden);
  GLState::ClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::Color(1, 1, 1, 1);
  layout.Display();
  TestPixel top = ReadTestPixel(128, 480), bottom = ReadTestPixel(128, 30);
  TestPixel hidden = ReadTestPixel(384, 480);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.g, 15);
  EXPECT_NEAR(bottom.r, 128, 6);
  EXPECT_NEAR(bottom.g, 64, 6);
  EXPECT_LT(hidden.r, 15);
}

TEST_F(LayoutCompiler, RejectsBrokenDescriptionsNamingTheLine) {
  const struct { const char* text; const char* says; } cases[] = {
      {"1 10 10 5 5 0\n3 10 10 5 5 0\n", "screen.txt:2"},           // id out of order
      {"1 10 10 5 5 0 nothing\n", "screen.txt:1"},                   // unknown picture
      {"picture p gone.svg\n1 10 10 5 5 0 p\n", "gone.svg"},         // missing source
      {"1 10 10 5 5 2\n", "screen.txt:1"},                           // hidden flag not 0/1
      {"1 600 10 5 5 0\n", "screen.txt:1"},                          // off the layout space
      {"# only a comment\n", "no buttons"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string output;
    EXPECT_NE(Compile(c.text, output), 0);
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    EXPECT_TRUE(ReadBytes(dir_ + "/screen.gui").empty()) << "a broken layout was written";
  }
}

}  // namespace
