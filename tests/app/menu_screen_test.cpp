// The main menu, the credits and the help screen with the real layouts: play and continue, the
// developer-mode counter, the cursor, quit, the web page and the close buttons.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/frame.h"
#include "app/menu_screen.h"
#include "app/screens.h"
#include "app/web_page.h"
#include "audio/sound_engine.h"
#include "assets/texture_tables.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "screen_support.h"
#include "game/world.h"
#include "gui/layout_credits.h"
#include "gui/layout_help.h"
#include "gui/layout_menu.h"
#include "gui/layouts.h"
#include "support/gl_context.h"
#include "support/skill_rows.h"
#include "support/test_frame.h"
#include "support/test_paths.h"

namespace {

using MenuLayout::kCredits;
using MenuLayout::kPlay;
using MenuLayout::kQuit;
using MenuLayout::kRabbit;

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFrontEndTest();
    RunInitIn(DataDir());
    recorded_plays.clear();
    screens.show_menu = true;
    screens.show_credits = screens.show_helps = screens.show_skills = false;
    frame_seconds = 0.0f;
    PointAt(2, 2, false);  // no press left over from an earlier test, away from every button
    // One frame in developer mode empties the rabbit counter, whatever earlier tests left in it.
    game.run.developer_mode = true;
    MenuScreen(GuiInput());
    DrawQueued();
    game.run.developer_mode = false;
  }
  void TearDown() override { EndFrontEndTest(); }

  // A press on the button held for a few frames, then released for one: one click.
  static void ClickMenu(int id) {
    PointAtButton(menu, id, true);
    for (int i = 0; i < 3; ++i) {
      MenuScreen(GuiInput());
      DrawQueued();
      GUILab::inputTouch(true);
    }
    Release();
    MenuScreen(GuiInput());
    DrawQueued();
  }
};

TEST_F(Menu, FirstPlayContinuesTheStartUpGameAndPlayAfterGameOverStartsANewOne) {
  game.n_carrots = 7;
  game.user_score = 3;
  ClickMenu(kPlay);
  EXPECT_FALSE(screens.show_menu);
  EXPECT_EQ(game.n_carrots, 7);  // not a new game
  EXPECT_EQ(game.user_score, 3);
  EXPECT_EQ(CountRecordedPlays("powerup.wav"), 1);

  // Back from a running game: it resumes as it stood.
  screens.show_menu = true;
  ClickMenu(kPlay);
  EXPECT_FALSE(screens.show_menu);
  EXPECT_EQ(game.n_carrots, 7);

  // After a game over, play starts afresh.
  screens.show_menu = true;
  game.game_over = true;
  Level("speed") = 2;
  ClickMenu(kPlay);
  EXPECT_FALSE(screens.show_menu);
  EXPECT_FALSE(game.game_over);
  EXPECT_EQ(game.n_carrots, 0);
  EXPECT_EQ(game.user_score, 0);
  EXPECT_EQ(Level("speed"), 0);
  EXPECT_EQ(CountRecordedPlays("powerup.wav"), 3);
}

// The new-game button shows only while a game is in progress, on screen as well as in the layout;
// a click on it starts afresh as play after a game over does and leaves the record as it is.
// Hidden, its place answers nothing.
TEST_F(Menu, NewGameShowsOnlyWhileAGameIsInProgressAndStartsAfresh) {
  using MenuLayout::kNewGame;
  ASSERT_NE(menu.GetButton(kNewGame), nullptr);
  const vector2f at = menu.GetButton(kNewGame)->position;
  // The button's centre as drawn: the same pixel with the button offered and without it.
  auto centre_pixel = [&] {
    glClear(GL_COLOR_BUFFER_BIT);
    MenuScreen(GuiInput());
    DrawQueued();
    const TestPixel p = ReadTestPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return p.r * 65536 + p.g * 256 + p.b;
  };

  game.game_over = true;  // nothing to abandon
  const int without = centre_pixel();
  EXPECT_FALSE(MenuOffersNewGame());
  EXPECT_TRUE(menu.GetButton(kNewGame)->hidden);
  ClickMenu(kNewGame);
  EXPECT_TRUE(screens.show_menu) << "a hidden new-game button was clicked";

  ClickMenu(kPlay);  // a game begins
  screens.show_menu = true;
  EXPECT_TRUE(MenuOffersNewGame());
  const int with = centre_pixel();
  EXPECT_FALSE(menu.GetButton(kNewGame)->hidden);
  EXPECT_NE(with, without) << "the offered button is not drawn";

  game.n_carrots = 7;
  game.user_score = 5;
  game.run.user_record = 42;
  Level("speed") = 2;
  recorded_plays.clear();
  ClickMenu(kNewGame);
  EXPECT_FALSE(screens.show_menu);
  EXPECT_FALSE(game.game_over);
  EXPECT_EQ(game.n_carrots, 0);
  EXPECT_EQ(game.user_score, 0);
  EXPECT_EQ(Level("speed"), 0);
  EXPECT_EQ(game.run.user_record, 42);
  EXPECT_EQ(CountRecordedPlays("powerup.wav"), 1);
  screens.show_menu = true;
  EXPECT_TRUE(MenuOffersNewGame()) << "the fresh game is in progress too";
}

TEST_F(Menu, DeveloperModeNeedsExactlyTheFixedCountOfClicksAcrossVisits) {
  for (int i = 0; i < kDeveloperModeClicks - 2; ++i) ClickMenu(kRabbit);
  // Leaving the menu and coming back keeps the count.
  ClickMenu(kCredits);
  EXPECT_TRUE(screens.show_credits);
  screens.show_credits = false;
  screens.show_menu = true;
  ClickMenu(kRabbit);
  EXPECT_FALSE(game.run.developer_mode) << "one click short";
  EXPECT_EQ(CountRecordedPlays("powerup.wav"), 1);  // the credits button only

  ClickMenu(kRabbit);
  EXPECT_TRUE(game.run.developer_mode);
  EXPECT_EQ(CountRecordedPlays("powerup.wav"), 2);

  // Further clicks on the rabbit do nothing more.
  for (int i = 0; i < kDeveloperModeClicks + 1; ++i) ClickMenu(kRabbit);
  EXPECT_EQ(CountRecordedPlays("powerup.wav"), 2);
  game.run.developer_mode = false;
}

TEST_F(Menu, OnlyTheCreditsButtonChangesTheCursor) {
  const struct { int button; unsigned int* expected; } cases[] = {
      {kQuit, &Cursor::arrow}, {kPlay, &Cursor::arrow}, {kCredits, &Cursor::skill}, {kRabbit, &Cursor::arrow}};
  for (const auto& c : cases) {
    screens.cursor = Cursor::arrow;
    PointAtButton(menu, c.button, false);
    MenuScreen(GuiInput());
    DrawQueued();
    EXPECT_EQ(screens.cursor, *c.expected) << "hovering button " << c.button;
  }
  EXPECT_TRUE(recorded_plays.empty());
  EXPECT_TRUE(screens.show_menu);
}

TEST_F(Menu, TheRabbitSitsThenBlinksForTwoFramesOfATenth) {
  PointAt(2, 500, false);
  frame_seconds = 0.1f;
  // Past any blink an earlier frame began, to the start of the next one.
  for (int i = 0; i < 3 && menu.GetButton(kRabbit)->icon == rabbit_run[7]; ++i) {
    MenuScreen(GuiInput());
    DrawQueued();
  }
  int frames = 0;
  while (menu.GetButton(kRabbit)->icon != rabbit_run[7] && frames < 40) {
    EXPECT_EQ(menu.GetButton(kRabbit)->icon, rabbit_run[6]);
    MenuScreen(GuiInput());
    DrawQueued();
    ++frames;
  }
  ASSERT_LT(frames, 40) << "never blinked";
  int blink_frames = 0, sit_frames = 0;
  while (menu.GetButton(kRabbit)->icon == rabbit_run[7] && blink_frames < 10) {
    MenuScreen(GuiInput());
    DrawQueued();
    ++blink_frames;
  }
  while (menu.GetButton(kRabbit)->icon == rabbit_run[6] && sit_frames < 40) {
    MenuScreen(GuiInput());
    DrawQueued();
    ++sit_frames;
  }
  EXPECT_EQ(blink_frames, 2);
  EXPECT_GE(sit_frames, 25);
  EXPECT_LE(sit_frames, 26);
}

// The footer over a black menu: lit pixels in a band of the layout, y0 <= y < y1, x0 <= x < x1.
int LitPixels(int x0, int x1, int y0, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const TestPixel p = ReadTestPixel(x, y);
      lit += p.r + p.g + p.b > 150 ? 1 : 0;
    }
  }
  return lit;
}

TEST_F(Menu, DeveloperModeFooterReplacesTheTwoCreditLines) {
  menu.background = 0;
  for (GUILab::Button& b : menu.buttons) b.hidden = true;
  const struct { bool developer; bool dedication; bool wide_line; } cases[] = {
      {false, true, true},   // the credit line is wider than "- Developer Mode -"
      {true, false, false},
  };
  for (const auto& c : cases) {
    game.run.developer_mode = c.developer;
    GLState::ClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    MenuScreen(GuiInput());
    DrawQueued();
    EXPECT_EQ(LitPixels(150, 362, 6, 12) > 0, c.dedication) << "developer mode " << c.developer;
    EXPECT_EQ(LitPixels(150, 190, 15, 26) > 0, c.wide_line) << "developer mode " << c.developer;
    EXPECT_GT(LitPixels(220, 292, 15, 26), 0) << "developer mode " << c.developer;
  }
  game.run.developer_mode = false;
}

TEST_F(Menu, QuitPlaysThePowerUpSoundAndEndsTheProgramWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetPlayHook([](int slot, const char* file, bool, float gain) {
          std::fprintf(stderr, "play %d %s %.1f\n", slot, file, gain);
          return false;
        });
        PointAtButton(menu, kQuit, true);
        MenuScreen(GuiInput());
        DrawQueued();
        std::fprintf(stderr, "still running\n");
      },
      ::testing::ExitedWithCode(0), "play 1 powerup.wav 2.0");
}

// The web page's opener is replaced by a script that writes down its arguments.
class Credits : public Menu {};

namespace {
// True while an ended child of this process waits to be collected (looked at, not collected).
bool ZombieChild() {
  siginfo_t info{};
  return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}
}  // namespace

TEST_F(Credits, WebPageOpensWithTheAddressAsOneArgumentInAWindowWithoutWaiting) {
  const std::string dir = ScratchDir("web_page");
  const std::string opener = dir + "/opener";
  const std::string record = dir + "/arguments";
  ASSERT_TRUE(WriteTestFile(opener, "#!/bin/sh\nsleep 1\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                                        record + "'\n"));
  ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
  SetWebPageOpener(opener.c_str());

  screens.show_menu = false;
  screens.show_credits = true;
  fullscreen = false;  // already windowed: stays windowed
  PointAtButton(credits, CreditsLayout::kWebPage, true);
  screens.cursor = Cursor::arrow;
  const auto start = std::chrono::steady_clock::now();
  CreditsScreen(GuiInput());
  DrawQueued();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SetWebPageOpener(nullptr);

  // The screen returns while the opener still runs.
  EXPECT_LT(took, 0.5);
  EXPECT_NE(access(record.c_str(), F_OK), 0) << "the screen waited for the opener";
  EXPECT_FALSE(fullscreen);
  EXPECT_TRUE(screens.show_credits);
  EXPECT_FALSE(screens.show_menu);
  EXPECT_EQ(screens.cursor, Cursor::skill);
  ASSERT_EQ(recorded_plays.size(), 1u);
  EXPECT_EQ(recorded_plays[0].slot, 1);
  EXPECT_EQ(recorded_plays[0].file, "powerup.wav");
  for (int i = 0; i < 200 && (glutGet(GLUT_WINDOW_WIDTH) != 640 || glutGet(GLUT_WINDOW_HEIGHT) != 480); ++i) {
    glutMainLoopEvent();
  }
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 640);
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 480);

  // Frames go on asking; once the opener has ended, the next one collects it.
  for (int i = 0; i < 500 && !ZombieChild(); ++i) {
    ReapWebPageOpeners();
    usleep(10000);
  }
  ASSERT_TRUE(ZombieChild()) << "the opener never ended";
  std::ifstream in(record);
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, std::string("1\n") + kWebPageAddress + "\n");
  ReapWebPageOpeners();
  EXPECT_FALSE(ZombieChild());
  ResizeTestWindow(512, 512);
}

// An opener that can't be started, or that fails, changes nothing for the game.
TEST_F(Credits, AMissingOrFailingOpenerLeavesTheGameGoingOn) {
  const std::string dir = ScratchDir("web_page_failing");
  const std::string failing = dir + "/opener";
  ASSERT_TRUE(WriteTestFile(failing, "#!/bin/sh\nexit 3\n"));
  ASSERT_EQ(chmod(failing.c_str(), 0755), 0);
  const std::string missing = dir + "/no-such-opener";
  for (const std::string& opener : {missing, failing}) {
    SCOPED_TRACE(opener);
    SetWebPageOpener(opener.c_str());
    screens.show_menu = false;
    screens.show_credits = true;
    PointAtButton(credits, CreditsLayout::kWebPage, true);
    CreditsScreen(GuiInput());
    DrawQueued();
    SetWebPageOpener(nullptr);
    EXPECT_TRUE(screens.show_credits);
    if (opener == failing) {
      for (int i = 0; i < 300 && !ZombieChild(); ++i) usleep(10000);
      EXPECT_TRUE(ZombieChild()) << "the failing opener never ended";
    }
    ReapWebPageOpeners();
    EXPECT_FALSE(ZombieChild());
  }
  for (int i = 0; i < 200 && (glutGet(GLUT_WINDOW_WIDTH) != 640 || glutGet(GLUT_WINDOW_HEIGHT) != 480); ++i) {
    glutMainLoopEvent();
  }
  ResizeTestWindow(512, 512);
}

TEST_F(Credits, CloseReturnsToTheMenuSilently) {
  screens.show_menu = false;
  screens.show_credits = true;
  PointAtButton(credits, CreditsLayout::kClose, true);
  screens.cursor = Cursor::arrow;
  CreditsScreen(GuiInput());
  DrawQueued();
  EXPECT_TRUE(screens.show_menu);
  EXPECT_FALSE(screens.show_credits);
  EXPECT_EQ(screens.cursor, Cursor::arrow);
  EXPECT_TRUE(recorded_plays.empty());
}

TEST_F(Credits, HelpCloseReturnsToTheGame) {
  screens.show_menu = false;
  screens.show_helps = true;
  PointAt(256, 256, true);  // the picture itself does nothing
  HelpScreen(GuiInput());
  DrawQueued();
  EXPECT_TRUE(screens.show_helps);
  PointAtButton(helps, HelpLayout::kClose, true);
  HelpScreen(GuiInput());
  DrawQueued();
  EXPECT_FALSE(screens.show_helps);
  EXPECT_FALSE(screens.show_menu);
  EXPECT_TRUE(recorded_plays.empty());
}

}  // namespace
