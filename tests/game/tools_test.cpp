// The tools through the frame pass: field clicks, the four kinds of rabbit, prices, tool switching,
// fall-backs to move, the build-mode highlight and the cursor picture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "assets/texture_tables.h"
#include "game/world.h"
#include "game_fixture.h"
#include "gui/layout.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "support/gl_context.h"

namespace {

using ToolTest = GameTest;

// Truncates a layout coordinate to the whole number the pointer functions take; it serves for y
// values too, as where a button's centre is clicked.
int X(float x) { return static_cast<int>(x); }

// Reads the picture the button holds right now, so the answer depends on how many frames have run
// since the tool changed. The id must exist in the layout, because the result of GetButton is used
// unchecked.
unsigned int Icon(int id) { return gui.GetButton(id)->icon; }

TEST_F(ToolTest, HoldingThePressOverACarrotSendsOneForager) {
  PointAt(X(CarrotX(2)), 210);
  Press();
  // Ten frames pass with the button held, yet one rabbit leaves: only the frame in which the press
  // begins acts. A rule that looked at the held state alone would empty the hole.
  Frames(10);
  ASSERT_EQ(game.rabbits.size(), 1u);
  const Rabbit& r = game.rabbits.front();
  EXPECT_EQ(CarrotAt(r.carrot), &game.carrots[2]);
  EXPECT_EQ(HoleAt(r.home), &game.holes[3]);
  EXPECT_FALSE(r.bait);
  // The target is the carrot's own x, not the truncated pointer position.
  EXPECT_EQ(r.destination.x, CarrotX(2));
  EXPECT_EQ(game.holes[3].count, 1);
  // A second press sends a second rabbit.
  Release();
  // The game needs a frame with the button up, otherwise the next Press would count as the same
  // hold.
  Frame();
  PointAt(X(CarrotX(6)), 230);
  Press();
  Frame();
  ASSERT_EQ(game.rabbits.size(), 2u);
  EXPECT_EQ(CarrotAt(game.rabbits.back().carrot), &game.carrots[6]);
  EXPECT_EQ(game.holes[3].count, 0);
}

TEST_F(ToolTest, APressThatBeganOnAnotherScreenSendsNobody) {
  // The press went down on the menu (its play button lies over the carrot row): the menu's frame
  // saw the touch start, the game's first frame sees the button still held.
  PointAt(X(CarrotX(2)), 210);
  // The pointer lies over a carrot that could be harvested, so the press itself has to be refused.
  // After the release, the same spot does send a rabbit.
  Press();
  TakeInputSnapshot(PictureBox{0, 0, 0, 512, 512});  // the menu's frame: it took the frame's input, the press in it
  Frames(3);
  EXPECT_TRUE(game.rabbits.empty());
  EXPECT_EQ(game.holes[3].count, 2);
  // A fresh press in the game acts as usual.
  Release();
  Frame();
  Press();
  Frame();
  ASSERT_EQ(game.rabbits.size(), 1u);
  EXPECT_EQ(CarrotAt(game.rabbits.front().carrot), &game.carrots[2]);
}

// One rabbit is still at home after the first click, so the refusal comes from the carrot being
// targeted and not from an empty hole. The cursor goes on showing the take picture all the same.
TEST_F(ToolTest, ACarrotAlreadyTargetedIsNotSentToAgain) {
  Click(X(CarrotX(2)), 210);
  ASSERT_EQ(game.rabbits.size(), 1u);
  PointAt(X(CarrotX(2)), 210);
  Press();
  Frame();
  EXPECT_EQ(game.rabbits.size(), 1u);
  EXPECT_EQ(game.holes[3].count, 1);
  EXPECT_EQ(screens.cursor, Cursor::take);
}

TEST_F(ToolTest, ForagerStartsAtTheSelectedHole) {
  Frame();
  // Carrot 9 stands to the right of hole 3, so a single frame's run shows as an x slightly above
  // the hole's, by no more than one unit.
  Click(X(CarrotX(9)), 200);
  ASSERT_EQ(game.rabbits.size(), 1u);
  // It has run one frame from the hole's picture button towards the carrot.
  EXPECT_NEAR(game.rabbits.front().position.x, HoleButtonX(3), 1.0f);
  EXPECT_GT(game.rabbits.front().position.x, HoleButtonX(3));
  EXPECT_EQ(game.rabbits.front().position.y, 214.0f);
}

// State and count are applied to the target hole before the click, except for hole 3, the selected
// one, which keeps its fresh state with two rabbits.
struct MoverCase {
  const char* name;
  int hole;
  int state;
  int count;
  bool sent;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class MoveToHole : public ToolTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(MoveToHole, SendsAMoverOnlyToAnotherBuiltHoleWithRoom) {
  const MoverCase c = GetParam();
  if (c.hole != 3) {
    game.holes[c.hole].state = c.state;
    game.holes[c.hole].count = c.count;
  }
  Click(X(HoleButtonX(c.hole)), 100);
  ASSERT_EQ(game.rabbits.size(), c.sent ? 1u : 0u);
  if (c.sent) {
    const Rabbit& r = game.rabbits.front();
    EXPECT_EQ(HoleAt(r.home), &game.holes[c.hole]);
    EXPECT_EQ(r.carrot, kNoCarrot);
    EXPECT_EQ(r.destination.x, HoleButtonX(c.hole));
    // The mover leaves the selected hole's count as soon as it is sent, from 2 to 1, while its
    // home is already the target hole.
    EXPECT_EQ(game.holes[3].count, 1);
  }
}

// Each refusal differs from the accepted case in one respect: built_full only in its count of 3,
// empty_plot only in its state. The last case clicks the hole the rabbit would leave from.
INSTANTIATE_TEST_SUITE_P(Holes, MoveToHole,
                         ::testing::Values(MoverCase{"built_empty", 2, HoleState::kBuilt, 0, true},
                                           MoverCase{"built_full", 2, HoleState::kBuilt, 3, false},
                                           MoverCase{"empty_plot", 2, HoleState::kEmptyPlot, 0, false},
                                           MoverCase{"selected_hole", 3, HoleState::kBuilt, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case sets either the key or the button and leaves the other at 0, so one test body covers
// both ways of choosing a tool.
struct SwitchCase {
  const char* name;
  char key;     // 0: none
  int button;   // 0: none
  int mode;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ToolSwitch : public ToolTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ToolSwitch, ByKeyOrButtonWithMeansToUseIt) {
  const SwitchCase c = GetParam();
  game.n_carrots = 20;
  // Starts in a tool other than the expected one, so the check can't pass without a switch: the
  // move cases start from sacrifice, the others from move. Twenty carrots cover the first hole's
  // price of 12.
  game.run.mode = c.mode == ToolMode::kMove ? ToolMode::kSacrifice : ToolMode::kMove;
  if (c.key) Key(c.key);
  if (c.button) {
    Click(X(gui.GetButton(c.button)->position.x), X(gui.GetButton(c.button)->position.y));
  } else {
    Frame();
  }
  EXPECT_EQ(game.run.mode, c.mode);
}

// Fifty carrots rule out the price as the cause, so only the empty selected hole can force the
// fall-back. The hole is already empty when the frame starts, so the disabled icons show without
// the extra frame a tool change needs.
TEST_P(ToolSwitch, FallsBackToMoveWhenTheSelectedHoleIsEmpty) {
  const SwitchCase c = GetParam();
  game.holes[2].state = HoleState::kBuilt;
  game.holes[2].count = 2;  // the game goes on
  game.holes[3].count = 0;
  game.n_carrots = 50;
  if (c.key) Key(c.key);
  if (c.button) {
    Click(X(gui.GetButton(c.button)->position.x), X(gui.GetButton(c.button)->position.y));
  } else {
    Frame();
  }
  EXPECT_EQ(game.run.mode, ToolMode::kMove);
  EXPECT_EQ(Icon(108), GUI::move[ToolIcon::kDisabled]);
  EXPECT_EQ(Icon(109), GUI::sacrifice[ToolIcon::kDisabled]);
  EXPECT_EQ(Icon(110), GUI::build[ToolIcon::kDisabled]);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ToolSwitch,
                         ::testing::Values(SwitchCase{"key_r", 'r', 0, ToolMode::kMove},
                                           SwitchCase{"key_b", 'b', 0, ToolMode::kSacrifice},
                                           SwitchCase{"key_g", 'g', 0, ToolMode::kBuild},
                                           SwitchCase{"button_move", 0, 108, ToolMode::kMove},
                                           SwitchCase{"button_sacrifice", 0, 109, ToolMode::kSacrifice},
                                           SwitchCase{"button_build", 0, 110, ToolMode::kBuild}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, IconsShowTheSelectedTool) {
  // Enough for a hole at 12 carrots, so the build icon is expected to be normal and not disabled.
  game.n_carrots = 20;
  Key('b');
  Frame();
  Frame();  // the icons follow the tool at the start of the next frame
  EXPECT_EQ(Icon(108), GUI::move[ToolIcon::kNormal]);
  EXPECT_EQ(Icon(109), GUI::sacrifice[ToolIcon::kSelected]);
  EXPECT_EQ(Icon(110), GUI::build[ToolIcon::kNormal]);
}

// Checks both sides of the first price: 11 carrots drop the tool back to move within the frame of
// the key press, 12 keep it. The icons are read one frame later, since they follow the tool with
// that delay.
TEST_F(ToolTest, BuildWithoutTheCarrotsFallsBackAtOnce) {
  game.n_carrots = 11;
  Key('g');
  Frame();
  EXPECT_EQ(game.run.mode, ToolMode::kMove);
  Frame();
  EXPECT_EQ(Icon(110), GUI::build[ToolIcon::kDisabled]);
  EXPECT_EQ(Icon(108), GUI::move[ToolIcon::kSelected]);
  game.n_carrots = 12;
  Key('g');
  Frame();
  EXPECT_EQ(game.run.mode, ToolMode::kBuild);
  Frame();
  EXPECT_EQ(Icon(110), GUI::build[ToolIcon::kSelected]);
}

TEST_F(ToolTest, NewHolesCostMoreEachTimeUpToFortyNine) {
  // Hole 3 is left out because it is the built hole the builders set out from.
  const int plots[] = {0, 1, 2, 4, 5, 6};
  std::vector<int> paid;
  for (int plot : plots) {
    // Both are refilled each round, so neither an empty hole nor a short purse can block a
    // purchase, and 99 minus the remainder is exactly the price paid: 87 left means 12.
    game.holes[3].count = 9;
    game.n_carrots = 99;
    // The tool has to be chosen again each round, since a successful build returns it to move.
    Key('g');
    Frame();
    ASSERT_EQ(game.run.mode, ToolMode::kBuild);
    Click(X(HoleButtonX(plot)), 100);
    EXPECT_EQ(game.holes[plot].state, HoleState::kUnderConstruction);
    EXPECT_EQ(game.run.mode, ToolMode::kMove);
    paid.push_back(99 - game.n_carrots);
  }
  // The figures fit a rise by a third, rounded down: 12 to 16, 16 to 21, 21 to 28, 28 to 37, 37 to
  // 49. After the sixth purchase the price stays at 49.
  EXPECT_EQ(paid, (std::vector<int>{12, 16, 21, 28, 37, 49}));
  EXPECT_EQ(game.hole_price, 49);
  EXPECT_EQ(game.rabbits.size(), 6u);
  for (const Rabbit& r : game.rabbits) EXPECT_EQ(HoleAt(r.home)->state, HoleState::kUnderConstruction);
}

TEST_F(ToolTest, BuildingOnAPlotInProgressOrABuiltHoleCostsNothing) {
  game.n_carrots = 40;
  Key('g');
  Frame();
  Click(X(HoleButtonX(0)), 100);
  // 40 minus 12 leaves 28, still above the second price of 16, so build mode remains available and
  // the refusals below depend on the target alone. On the second pass the tool is already build,
  // and pressing its key again keeps it.
  ASSERT_EQ(game.n_carrots, 28);
  for (int target : {0, 3}) {
    Key('g');
    Frame();
    ASSERT_EQ(game.run.mode, ToolMode::kBuild);
    Click(X(HoleButtonX(target)), 100);
    EXPECT_EQ(game.n_carrots, 28) << "hole " << target;
    EXPECT_EQ(game.rabbits.size(), 1u);
    EXPECT_EQ(game.run.mode, ToolMode::kBuild) << "the tool stays when nothing was built";
  }
}

struct SacrificeCase {
  int Y;
  bool sent;
};

void PrintTo(const SacrificeCase& c, std::ostream* os) { *os << "Y " << c.Y; }

class Sacrifice : public ToolTest, public ::testing::WithParamInterface<SacrificeCase> {};

// A click outside the band costs nothing and keeps the tool, so the player can try again; a bait
// sent puts the tool back to move.
TEST_P(Sacrifice, SendsABaitOnlyInsideTheBaitBand) {
  Key('b');
  Frame();
  ASSERT_EQ(game.run.mode, ToolMode::kSacrifice);
  Click(300, GetParam().Y);
  if (GetParam().sent) {
    ASSERT_EQ(game.rabbits.size(), 1u);
    EXPECT_TRUE(game.rabbits.front().bait);
    EXPECT_EQ(HoleAt(game.rabbits.front().home), &game.holes[3]);
    EXPECT_EQ(game.rabbits.front().carrot, kNoCarrot);
    EXPECT_EQ(game.rabbits.front().destination.x, 300.0f);
    EXPECT_EQ(game.run.mode, ToolMode::kMove);
  } else {
    EXPECT_TRUE(game.rabbits.empty());
    EXPECT_EQ(game.run.mode, ToolMode::kSacrifice);
  }
}

// The band holds 193 to 229 inclusive: 230 and 192 are the first values outside it on either side.
INSTANTIATE_TEST_SUITE_P(Bands, Sacrifice,
                         ::testing::Values(SacrificeCase{235, false}, SacrificeCase{230, false},
                                           SacrificeCase{229, true}, SacrificeCase{200, true},
                                           SacrificeCase{193, true}, SacrificeCase{192, false}));

// Fifty carrots and two rabbits at home would allow every tool here, so only the game-over flag
// holds them back. The skills button is dead too and loses its cursor, while the help button still
// works.
TEST_F(ToolTest, NothingActsDuringGameOver) {
  game.game_over = true;
  game.n_carrots = 50;
  for (char k : {'b', 'g'}) {
    Key(k);
    Frame();
    EXPECT_EQ(game.run.mode, ToolMode::kMove);
  }
  Click(X(CarrotX(2)), 210);
  Click(X(HoleButtonX(0)), 100);
  EXPECT_TRUE(game.rabbits.empty());
  EXPECT_EQ(game.holes[3].count, 2);
  Click(190, 480);
  EXPECT_FALSE(opened_skills);
  PointAt(190, 480);
  Frame();
  EXPECT_NE(screens.cursor, Cursor::skill);
  Click(150, 480);
  EXPECT_TRUE(opened_helps);
}

TEST_F(ToolTest, ScreenButtonsOpenTheirScreens) {
  Click(190, 480);
  EXPECT_TRUE(opened_skills);
  EXPECT_FALSE(opened_helps || opened_menu);
  // The flags are not reset between clicks, so from here on only those not yet raised can show
  // that a wrong screen was opened.
  Click(150, 480);
  EXPECT_TRUE(opened_helps);
  EXPECT_FALSE(opened_menu);
  Click(230, 480);
  EXPECT_TRUE(opened_menu);
  PointAt(190, 480);
  Frame();
  EXPECT_EQ(screens.cursor, Cursor::skill);
}

// The expected picture is held as a pointer and read in the test body, so the comparison uses the
// value at that moment and not the one from when the table was built.
struct CursorCase {
  const char* name;
  int mode;
  int X, Y;
  int selected_count;
  unsigned int* expected;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorChoice : public ToolTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorChoice, FollowsToolAndPlace) {
  const CursorCase c = GetParam();
  game.holes[2].state = HoleState::kBuilt;  // another built hole with room
  game.holes[2].count = 1;
  game.holes[3].count = c.selected_count;
  game.n_carrots = 20;
  // Sets the tool directly, without the key handling, so the case tests the choice of cursor
  // alone.
  game.run.mode = c.mode;
  PointAt(c.X, c.Y);
  Frame();
  EXPECT_EQ(screens.cursor, *c.expected);
}

// Neighbouring cases mark the limits: at x 130 a carrot is under the pointer, at 137 it no longer
// is, and at y 240 the pointer is above the band. With no rabbit at home even a carrot gives the
// plain arrow.
INSTANTIATE_TEST_SUITE_P(
    Places, CursorChoice,
    ::testing::Values(CursorCase{"move_over_carrot", ToolMode::kMove, 130, 210, 2, &Cursor::take},
                      CursorCase{"move_over_carrot_above_band", ToolMode::kMove, 130, 240, 2, &Cursor::arrow},
                      CursorCase{"move_beside_carrot", ToolMode::kMove, 137, 210, 2, &Cursor::arrow},
                      CursorCase{"move_over_other_hole", ToolMode::kMove, 184, 100, 2, &Cursor::hole},
                      CursorCase{"move_over_selected_hole", ToolMode::kMove, 256, 100, 2, &Cursor::arrow},
                      CursorCase{"move_from_empty_hole", ToolMode::kMove, 130, 210, 0, &Cursor::arrow},
                      CursorCase{"sacrifice_in_band", ToolMode::kSacrifice, 300, 200, 2, &Cursor::bait},
                      CursorCase{"sacrifice_above_band", ToolMode::kSacrifice, 300, 235, 2, &Cursor::arrow},
                      CursorCase{"build_anywhere", ToolMode::kBuild, 300, 350, 2, &Cursor::build}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, BuildModeLightsTheEmptyPlots) {
  game.n_carrots = 20;
  // Keeps the pointer off the plots, since a plot under it is drawn in another colour.
  PointAt(256, 400);
  Frame();
  EXPECT_EQ(ReadTestPixel(40, 100).r, 0) << "an empty plot is hidden outside build mode";
  Key('g');
  Frame();
  ASSERT_EQ(game.run.mode, ToolMode::kBuild);
  // Twenty steps of 0.1 sample two seconds of the pulse. On the 255 scale 0.3 is 76.5 and 0.5 is
  // 127.5; the limits of 74 and 130 leave about 2.5 for rounding.
  for (int i = 0; i < 20; ++i) {
    Frame(0.1f);
    const TestPixel p = ReadTestPixel(40, 100);
    // The pulse runs between 0.3 and 0.5 of the plot's white picture.
    EXPECT_GE(p.r, 74);
    EXPECT_LE(p.r, 130);
    EXPECT_EQ(p.r, p.g);
  }
  PointAt(40, 100);
  Frame();
  const TestPixel lit = ReadTestPixel(40, 100);
  // Under the pointer the plot turns from grey to green: full green, with red and blue at half.
  EXPECT_NEAR(lit.r, 128, 2);
  EXPECT_EQ(lit.g, 255);
  EXPECT_NEAR(lit.b, 128, 2);
  // The highlight shows although the plot's button stays hidden, so the visible picture does not
  // come from that flag.
  EXPECT_TRUE(gui.GetButton(hole_button_ids[0])->hidden);
}

TEST_F(ToolTest, EscOpensTheMenuAsTheBackButtonDoes) {
  Click(X(CarrotX(2)), 210);
  ASSERT_EQ(game.rabbits.size(), 1u);
  // Cleared so that the flag can only come from the key below. 27 is the character code of Esc,
  // passed straight to the keyboard handler.
  opened_menu = false;
  keyboard(27, 0, 0);
  Frame();
  EXPECT_TRUE(opened_menu);
  EXPECT_FALSE(opened_skills || opened_helps);
  // Only that frame: the menu is not asked for again, and the game stood as it was.
  opened_menu = false;
  Frame();
  EXPECT_FALSE(opened_menu);
  EXPECT_EQ(game.rabbits.size(), 1u);
  EXPECT_EQ(game.holes[3].count, 1);
  // The back button asks for the same.
  const GUILab::Button* back = gui.GetButton(InterfaceLayout::kBack);
  ASSERT_NE(back, nullptr);
  Click(X(back->position.x), X(back->position.y));
  EXPECT_TRUE(opened_menu);
}

}  // namespace
