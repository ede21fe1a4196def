// The desktop window's focus as the frame learns it: another window taking the focus is the player
// looking away, once; a grab that gives the keys back, or a focus lost and regained between two
// frames, is not.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None among them) would rename its types.
#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "app/platform.h"
#include "support/gl_context.h"

namespace {

TEST(DesktopFocus, AnotherWindowTakingTheFocusIsTheLookAway) {
  RequireGLContext();
  PlatformWindowOpened();
  Display* d = glXGetCurrentDisplay();
  const Window game = glXGetCurrentDrawable();
  ASSERT_NE(d, nullptr);
  const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 16, 16, 0, 0, 0);
  XMapWindow(d, other);
  XSync(d, False);
  auto focus = [&](Window w) {
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
  };

  focus(game);
  PlatformPlayerLookedAway();  // whatever came before
  EXPECT_FALSE(PlatformPlayerLookedAway()) << "the game's own focus";

  focus(other);
  EXPECT_TRUE(PlatformPlayerLookedAway()) << "another window took the focus";
  EXPECT_FALSE(PlatformPlayerLookedAway()) << "told twice";

  focus(game);
  EXPECT_FALSE(PlatformPlayerLookedAway()) << "the focus coming back";
  focus(other);
  focus(game);
  EXPECT_FALSE(PlatformPlayerLookedAway()) << "gone and back before a frame saw it";

  ASSERT_EQ(XGrabKeyboard(d, other, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
  XSync(d, False);
  EXPECT_FALSE(PlatformPlayerLookedAway()) << "a grab";
  XUngrabKeyboard(d, CurrentTime);
  XSync(d, False);
  EXPECT_FALSE(PlatformPlayerLookedAway()) << "the grab's end";

  XDestroyWindow(d, other);
  XSync(d, False);
}

}  // namespace
