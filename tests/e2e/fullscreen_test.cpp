// The full-screen key as a player sees it: the game's own frame loop in a real window, under a
// window manager (geometry checked) or without one (the game must only keep running).
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frame.h"
#include "app/game_start.h"
#include "app/input.h"
#include "audio/sound_engine.h"

namespace {
bool Silent(int, const char*, bool, float) { return false; }

bool UnderWindowManager() {
  const char* wm = std::getenv("TARROWBY_E2E_WM");
  return wm && std::string(wm) == "1";
}

struct Geometry { int x, y, w, h; };

// Where the windowed mode must put the window on this run's screen, when the run says so
// (TARROWBY_E2E_WINDOWED_AT, "X,Y").
bool WindowedAt(int& x, int& y) {
  const char* at = std::getenv("TARROWBY_E2E_WINDOWED_AT");
  return at && std::sscanf(at, "%d,%d", &x, &y) == 2;
}

// The window's outer geometry as the window manager placed it: the frame's top left corner and
// the client area's size.
Geometry WindowGeometry() {
  return Geometry{glutGet(GLUT_WINDOW_X) - glutGet(GLUT_WINDOW_BORDER_WIDTH),
                  glutGet(GLUT_WINDOW_Y) - glutGet(GLUT_WINDOW_HEADER_HEIGHT),
                  glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
}

// Lets the frame loop run (each display() asks for the next) until the window has the wanted
// size or about five seconds have passed.
void RunUntilSize(int w, int h) {
  for (int i = 0; i < 1000; ++i) {
    glutMainLoopEvent();
    if (glutGet(GLUT_WINDOW_WIDTH) == w && glutGet(GLUT_WINDOW_HEIGHT) == h && i > 20) {
      return;
    }
    struct timespec ts{0, 5000000};
    nanosleep(&ts, nullptr);
  }
}

void PressFullScreenKey() {
  keyboard('w', 0, 0);
  glutMainLoopEvent();  // the next frame handles it
  glutMainLoopEvent();
  keyboard_up('w', 0, 0);
  glutMainLoopEvent();
}

// The game's window and callbacks, as main sets them up, full screen or not.
void OpenGameWindow(bool full) {
  int argc = 1;
  char name[] = "tarrowby-e2e";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE);
  glutCreateWindow("Tarrowby");
  glutSetCursor(GLUT_CURSOR_NONE);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  if (full) glutFullScreen();
  SetPlayHook(Silent);
  RegisterCallbacks();
}
}  // namespace

TEST(FullScreenToggle, FullThenWindowedThenFullAgain) {
  int x = 0, y = 0;
  if (WindowedAt(x, y)) GTEST_SKIP() << "this run checks the windowed position alone";
  ASSERT_TRUE(fullscreen);
  OpenGameWindow(true);

  const int screen_w = glutGet(GLUT_SCREEN_WIDTH);
  const int screen_h = glutGet(GLUT_SCREEN_HEIGHT);
  RunUntilSize(screen_w, screen_h);
  if (UnderWindowManager()) {
    Geometry g = WindowGeometry();
    EXPECT_EQ(g.w, screen_w);
    EXPECT_EQ(g.h, screen_h);
    EXPECT_EQ(glutGet(GLUT_WINDOW_X), 0);
    EXPECT_EQ(glutGet(GLUT_WINDOW_Y), 0);
  }

  PressFullScreenKey();
  EXPECT_FALSE(fullscreen);
  RunUntilSize(640, 480);
  if (UnderWindowManager()) {
    Geometry g = WindowGeometry();
    EXPECT_EQ(g.w, 640);
    EXPECT_EQ(g.h, 480);
    EXPECT_EQ(g.x, 200);
    EXPECT_EQ(g.y, 200);
  }

  PressFullScreenKey();
  EXPECT_TRUE(fullscreen);
  RunUntilSize(screen_w, screen_h);
  if (UnderWindowManager()) {
    Geometry g = WindowGeometry();
    EXPECT_EQ(g.w, screen_w);
    EXPECT_EQ(g.h, screen_h);
    EXPECT_EQ(glutGet(GLUT_WINDOW_X), 0);
    EXPECT_EQ(glutGet(GLUT_WINDOW_Y), 0);
  }

  // Whatever the window manager did, frames keep coming and the window is still there.
  for (int i = 0; i < 30; ++i) {
    glutMainLoopEvent();
  }
  EXPECT_NE(glutGetWindow(), 0);
  EXPECT_GT(glutGet(GLUT_WINDOW_WIDTH), 0);
  SetPlayHook(nullptr);
}

// The windowed mode on this run's screen: at (200, 200) where the window fits there, else moved
// just enough to fit, or to the corner. Without a window manager the window lands exactly where
// the game puts it (openbox would keep its frame on screen by itself).
TEST(WindowedMode, FitsTheScreen) {
  int x = 0, y = 0;
  if (!WindowedAt(x, y)) GTEST_SKIP() << "no windowed position to check in this run";
  OpenGameWindow(false);
  SwapFS();  // from full screen, as at start, to the window
  ASSERT_FALSE(fullscreen);
  RunUntilSize(640, 480);
  for (int i = 0; i < 50; ++i) glutMainLoopEvent();
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 640);
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 480);
  EXPECT_EQ(glutGet(GLUT_WINDOW_X), x);
  EXPECT_EQ(glutGet(GLUT_WINDOW_Y), y);
  SetPlayHook(nullptr);
}
