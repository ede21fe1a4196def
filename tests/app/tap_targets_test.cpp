// A finger's tap beside a target on each screen: 20 CSS px beside a button's edge (the screens'
// buttons, the game's tray, a burrow's marker and breed "+") it takes the button, which the screen
// then takes as a click, 23 px beside it nothing moves; in the game a tap beside a carrot with the
// move tool lands on the carrot, and one between two tools on the nearer.
#include "app/tap_targets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/menu_screen.h"
#include "app/screens.h"
#include "game/holes.h"
#include "game/world.h"
#include "gui/layout_credits.h"
#include "gui/layout_help.h"
#include "gui/layout_interface.h"
#include "gui/layout_menu.h"
#include "gui/layout_skills.h"
#include "gui/layouts.h"
#include "gui/screen_state.h"
#include "screen_support.h"
#include "support/test_paths.h"

namespace {

// The test window's 512 x 512 picture: a layout unit is a pixel each way, on a page of ratio 1.
const PictureBox kBox = {0, 0, 0, 512, 512};

class TapReachScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFrontEndTest();
    RunInitIn(DataDir());
    screens.show_menu = screens.show_skills = screens.show_credits = screens.show_helps = false;
  }
  void TearDown() override {
    screens.show_menu = true;
    screens.show_skills = screens.show_credits = screens.show_helps = false;
    EndFrontEndTest();
  }
  // A tap at layout (x, y): where the reach leaves the pointer, in layout units.
  static bool Tap(float x, float y, float& px, float& py) {
    float wx = x, wy = 512.0f - y;
    const bool moved = ReachForTapTarget(kBox, 1.0f, wx, wy);
    px = wx;
    py = 512.0f - wy;
    return moved;
  }
};

struct ScreenCase {
  const char* screen;
  bool* flag;
  GUILab* layout;
  int button;
  float dx, dy;  // the side the tap lies on: an edge no other target crowds
};

TEST_F(TapReachScreens, TwentyPixelsBesideAButtonTakeItOnEveryScreen) {
  // The game's burrow 3 as it is drawn: its marker, and its breed "+" with carrots to breed.
  game.n_carrots = 10;
  for (int i = 0; i < kHoleCount; ++i) ManageHoleGraph(i);
  const ScreenCase cases[] = {
      {"menu, play", &screens.show_menu, &menu, MenuLayout::kPlay, -1, 0},
      {"credits, close", &screens.show_credits, &credits, CreditsLayout::kClose, -1, 0},
      {"help, close", &screens.show_helps, &helps, HelpLayout::kClose, -1, 0},
      {"shop, close", &screens.show_skills, &skills, SkillsLayout::kClose, -1, 0},
      {"game, back", nullptr, &gui, InterfaceLayout::kBack, 0, 1},
      {"game, burrow 3's marker", nullptr, &gui, hole_marker_ids[3], -1, 0},
      {"game, burrow 3's breed +", nullptr, &gui, hole_button_ids[3] + InterfaceLayout::kBreed, 1, 0},
  };
  for (const ScreenCase& c : cases) {
    screens.show_menu = screens.show_skills = screens.show_credits = screens.show_helps = false;
    if (c.flag) *c.flag = true;
    const GUILab::Button* b = c.layout->GetButton(c.button);
    ASSERT_NE(b, nullptr) << c.screen;
    ASSERT_FALSE(b->hidden) << c.screen;
    const float x = b->position.x + c.dx * (b->half_width + 20);
    const float y = b->position.y + c.dy * (b->half_height + 20);
    float px = 0, py = 0;
    ASSERT_TRUE(Tap(x, y, px, py)) << c.screen;
    EXPECT_LT(std::abs(px - b->position.x), b->half_width) << c.screen;
    EXPECT_LT(std::abs(py - b->position.y), b->half_height) << c.screen;
    // The screen takes it as a click on the button.
    PointAt(px, py, true);
    EXPECT_EQ(c.layout->Event(GUILab::kClick), c.button) << c.screen;
    // Three pixels further, out of reach: the pointer stays.
    const float fx = x + 3 * c.dx, fy = y + 3 * c.dy;
    EXPECT_FALSE(Tap(fx, fy, px, py)) << c.screen;
    EXPECT_EQ(px, fx) << c.screen;
  }
}

TEST_F(TapReachScreens, InTheGameACarrotBesideTheTapAndTheNearerOfTwoTools) {
  game.run.mode = ToolMode::kMove;
  Carrot& c = game.carrots[0];
  // No other carrot near this one's right.
  for (Carrot& other : game.carrots) {
    if (&other != &c && other.position.x > c.position.x && other.position.x < c.position.x + 60) other.collected = true;
  }
  float px = 0, py = 0;
  ASSERT_TRUE(Tap(c.position.x + kCarrotHalfWidth + 20, 216, px, py));
  PointAt(px, py, false);
  EXPECT_TRUE(c.PointerOver()) << "the pointer went to x " << px;

  // Between the move and the sacrifice tools, 2 units nearer the move tool's edge.
  const GUILab::Button* move = gui.GetButton(InterfaceLayout::kMoveTool);
  const GUILab::Button* bait = gui.GetButton(InterfaceLayout::kSacrificeTool);
  ASSERT_TRUE(move && bait);
  const bool move_left = move->position.x < bait->position.x;
  const float gap0 = move_left ? move->position.x + move->half_width : bait->position.x + bait->half_width;
  const float gap1 = move_left ? bait->position.x - bait->half_width : move->position.x - move->half_width;
  ASSERT_GT(gap1 - gap0, 4.0f) << "no gap between the tools";
  const float mid = (gap0 + gap1) / 2, toward_move = move_left ? mid - 1 : mid + 1;
  ASSERT_TRUE(Tap(toward_move, move->position.y, px, py));
  PointAt(px, py, true);
  EXPECT_EQ(gui.Event(GUILab::kClick), InterfaceLayout::kMoveTool);
}

}  // namespace
