// The score and record lines (and the record they write, and that rule on its own), the carrot
// counter, the new hole's price, game over and its picture.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "draw/frame_draws.h"
#include "game/record_file.h"
#include "game/score.h"
#include "game/world.h"
#include "math/random.h"
#include "game_fixture.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

namespace {

using ScoreTest = GameTest;

TEST_F(ScoreTest, FirstCarrotOfAFirstStartWritesTheRecordOfOne) {
  ReadRecord();
  ASSERT_EQ(game.run.user_record, 0);
  // The lines are printed on the board, 25 units left of its centre, 5 above and 16 below: a pixel
  // inside the first letter of each.
  const GUILab::Button* board = gui.GetButton(InterfaceLayout::kBoard);
  ASSERT_NE(board, nullptr);
  const int x = static_cast<int>(board->position.x) - 23;
  const int record_y = static_cast<int>(board->position.y) + 9, score_y = static_cast<int>(board->position.y) - 12;
  Frame();
  // Before any point both lines are plain white.
  EXPECT_EQ(ReadTestPixel(x, record_y).b, 255);
  Click(static_cast<int>(CarrotX(5)), 210);
  ASSERT_EQ(game.rabbits.size(), 1u);
  for (int i = 0; i < 100 && game.user_score == 0; ++i) {
    EXPECT_NE(access("dat.bin", F_OK), 0);
    Frame(0.05f);
  }
  ASSERT_EQ(game.user_score, 1);
  EXPECT_EQ(game.run.user_record, 1);
  EXPECT_EQ(ReadTestFile("dat.bin"), std::string("\x01\x00\x00\x00", 4));
  // Holding the record: the lines are drawn in red to yellow, never with blue.
  for (int i = 0; i < 5; ++i) {
    Frame();
    const TestPixel record = ReadTestPixel(x, record_y);
    const TestPixel score = ReadTestPixel(x, score_y);
    EXPECT_EQ(record.r, 255);
    EXPECT_EQ(record.b, 0);
    EXPECT_EQ(score.b, 0);
  }
}

TEST_F(ScoreTest, ARecordOfFortyTwoIsNotRewrittenUntilFortyThree) {
  ASSERT_TRUE(WriteTestFile("dat.bin", std::string("\x2a\x00\x00\x00", 4)));
  ReadRecord();
  ASSERT_EQ(game.run.user_record, 42);
  struct stat before;
  ASSERT_EQ(stat("dat.bin", &before), 0);
  game.user_score = 42;
  Frames(3);
  struct stat after;
  ASSERT_EQ(stat("dat.bin", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the record file was replaced";
  EXPECT_EQ(game.run.user_record, 42);
  game.user_score = 43;
  Frame();
  EXPECT_EQ(ReadTestFile("dat.bin"), std::string("\x2b\x00\x00\x00", 4));
  EXPECT_EQ(game.run.user_record, 43);
}

// The record rule on its own: what it stores, whether the player holds the record, and that it
// draws the flicker colour (one NextRandom(effects_random) draw) only while holding and queues no drawing.
struct RecordCase {
  const char* what;
  int score, record;
  bool developer;
  bool holding;
  int record_after;
  bool stored;
};

TEST_F(ScoreTest, TheRecordRuleStoresAndFlickersOnlyWhenItShould) {
  const RecordCase kCases[] = {
      {"no score yet", 0, 0, false, false, 0, false},
      {"below the record", 5, 7, false, false, 7, false},
      {"level with the record", 7, 7, false, true, 7, false},
      {"above the record", 8, 7, false, true, 8, true},
      {"above the record in developer mode", 8, 7, true, true, 8, false},
  };
  const bool developer_before = game.run.developer_mode;
  for (const RecordCase& c : kCases) {
    SCOPED_TRACE(c.what);
    unlink("dat.bin");
    game.user_score = c.score;
    game.run.user_record = c.record;
    game.run.developer_mode = c.developer;
    SeedStream(effects_random, 7u);
    const int first = NextRandom(effects_random);
    const int second = NextRandom(effects_random);
    SeedStream(effects_random, 7u);
    const int queued = QueuedDraws();
    const RecordState r = UpdateRecord();
    const int next = NextRandom(effects_random);
    EXPECT_EQ(QueuedDraws(), queued);
    EXPECT_EQ(r.holding, c.holding);
    EXPECT_EQ(game.run.user_record, c.record_after);
    EXPECT_EQ(access("dat.bin", F_OK) == 0, c.stored);
    if (c.stored) {
      EXPECT_EQ(ReadTestFile("dat.bin"), std::string(1, static_cast<char>(c.record_after)) + std::string(3, '\0'));
    }
    if (c.holding) {
      EXPECT_EQ(r.green, first % 255);
      EXPECT_EQ(next, second);
    } else {
      EXPECT_EQ(next, first);
    }
  }
  game.run.developer_mode = developer_before;
}

// A layout of other makers may hide the board or lack it: the lines then stand at their own place,
// not where a hidden board would put them. The board is moved off that place first, so that lines
// which followed it would be seen elsewhere.
TEST_F(ScoreTest, WithoutABoardShownTheLinesStandAtTheirOwnPlace) {
  GUILab::Button* board = gui.GetButton(InterfaceLayout::kBoard);
  ASSERT_NE(board, nullptr);
  board->Repos(300.0f, 300.0f);
  enum Board { kHidden, kMissing };
  for (const Board b : {kHidden, kMissing}) {
    if (b == kHidden) board->hidden = true;
    if (b == kMissing) gui.buttons.erase(gui.buttons.begin() + (InterfaceLayout::kBoard - 1), gui.buttons.end());
    Frame();
    // Pixels inside the first letter of "record: 0" at (445, 479) and of "score: 0" at (445, 458).
    for (const int y : {483, 462}) {
      const TestPixel p = ReadTestPixel(447, y);
      EXPECT_EQ(p.r + p.g + p.b, 3 * 255) << (b == kHidden ? "hidden" : "missing") << " board, y " << y;
    }
  }
}

struct CounterCase {
  int carrots;
  int shown;
  bool red;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it, failures would show the parameter as raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.carrots << " carrots"; }

class CarrotCounter : public ScoreTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CarrotCounter, CapsTheStoreAtNinetyNine) {
  game.n_carrots = GetParam().carrots;
  Frame();
  EXPECT_EQ(game.n_carrots, GetParam().shown);
  const TestPixel p = ReadTestPixel(62, 8);  // the left half of the counter's "x"
  EXPECT_EQ(p.r, 255);
  if (GetParam().red) {
    EXPECT_NEAR(p.g, 26, 2);
    EXPECT_EQ(p.b, 0);
  } else {
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.b, 255);
  }
}

// 98 and 99 sit on either side of the colour change: a store of exactly 99 is red although nothing
// is cut off, while 120 is also lowered to 99.
INSTANTIATE_TEST_SUITE_P(Store, CarrotCounter,
                         ::testing::Values(CounterCase{0, 0, false}, CounterCase{98, 98, false},
                                           CounterCase{99, 99, true}, CounterCase{120, 99, true}));

struct PriceCase {
  int carrots;
  int inside;   // rabbits in the selected hole
  int r, g, b;  // colour of the "(" of the price; black when it isn't shown
};

void PrintTo(const PriceCase& c, std::ostream* os) {
  *os << c.carrots << " carrots, " << c.inside << " inside";
}

class HolePrice : public ScoreTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(HolePrice, IsWhiteWhenAffordableRedWhenNotAndHiddenForAnEmptyHole) {
  game.holes[2].state = HoleState::kBuilt;
  game.holes[2].count = 1;  // the game goes on
  game.holes[3].count = GetParam().inside;
  game.n_carrots = GetParam().carrots;
  Frame();
  const TestPixel p = ReadTestPixel(262, 8);
  EXPECT_EQ(p.r, GetParam().r);
  EXPECT_EQ(p.g, GetParam().g);
  EXPECT_EQ(p.b, GetParam().b);
}

// With two rabbits inside, 12 carrots are enough and 11 are not. The last row has plenty of
// carrots, so only the empty hole can hide the price.
INSTANTIATE_TEST_SUITE_P(Prices, HolePrice,
                         ::testing::Values(PriceCase{12, 2, 255, 255, 255},
                                           PriceCase{11, 2, 255, 0, 0},
                                           PriceCase{30, 0, 0, 0, 0}));

struct LastRabbitCase {
  const char* name;
  bool over;
};

void PrintTo(const LastRabbitCase& c, std::ostream* os) { *os << c.name; }

class LastRabbit : public ScoreTest, public ::testing::WithParamInterface<LastRabbitCase> {};

TEST_P(LastRabbit, EndsTheGameInTheFrameItLeavesAsBait) {
  const std::string kind = GetParam().name;
  game.holes[3].count = 1;
  game.holes[2].state = HoleState::kBuilt;  // a hole to move to
  game.n_carrots = 30;
  int X = 300, Y = 200;
  if (kind == "bait") Key('b');
  if (kind == "builder") Key('g'), X = static_cast<int>(HoleButtonX(0)), Y = 100;
  if (kind == "mover") X = static_cast<int>(HoleButtonX(2)), Y = 100;
  if (kind == "forager") X = static_cast<int>(CarrotX(8)), Y = 210;
  Frame();
  ASSERT_FALSE(game.game_over);
  PointAt(X, Y);
  Press();
  Frame();
  ASSERT_EQ(game.rabbits.size(), 1u);
  EXPECT_EQ(game.game_over, GetParam().over);
  Release();
  Frames(5);
  EXPECT_EQ(game.game_over, GetParam().over);
}

// The last argument turns each name into the end of the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, LastRabbit,
                         ::testing::Values(LastRabbitCase{"bait", true}, LastRabbitCase{"forager", false},
                                           LastRabbitCase{"mover", false},
                                           LastRabbitCase{"builder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreTest, GameOverPictureFadesInFromTwoToSixSeconds) {
  game.holes[3].count = 0;
  Frame();
  ASSERT_TRUE(game.game_over);
  float t = 0;
  auto run_to = [&](float until) {
    while (t + 0.05f < until) {
      Frame(0.1f);
      t += 0.1f;
    }
  };
  run_to(1.9f);
  EXPECT_EQ(ReadTestPixel(256, 300).b, 0) << "shown before two seconds";
  run_to(4.0f);
  EXPECT_NEAR(ReadTestPixel(256, 300).b, 128, 4) << "half way at four seconds";
  run_to(6.0f);
  EXPECT_EQ(ReadTestPixel(256, 300).b, 255);
  run_to(20.0f);
  EXPECT_EQ(ReadTestPixel(256, 300).b, 255);
  // A new game takes the picture away.
  NewGame();
  Frame(0.1f);
  EXPECT_FALSE(game.game_over);
  EXPECT_EQ(ReadTestPixel(256, 300).b, 0);
}

}  // namespace
