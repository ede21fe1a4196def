// The desktop side of the platform calls: GLUT's own full screen and window, the desktop's opener.
#include "app/platform.h"

#include <GL/glut.h>

#include <algorithm>

#include "app/frame.h"
#include "app/web_page.h"

namespace {
// Where the windowed mode puts the window's edge along one screen axis: at 200 wherever the window
// fits there; on a smaller screen up and left just enough to fit, and to the corner when it can't
// fit at all.
int WindowedOrigin(int screen, int window) { return std::max(0, std::min(200, screen - window)); }
}  // namespace

void PlatformStart() {}

bool PlatformInFullScreen() { return fullscreen; }

void PlatformShowFullScreen(bool on) {
  if (on) {
    glutFullScreen();
  } else {
    glutReshapeWindow(640, 480);
    glutPositionWindow(WindowedOrigin(glutGet(GLUT_SCREEN_WIDTH), 640),
                       WindowedOrigin(glutGet(GLUT_SCREEN_HEIGHT), 480));
  }
}

void PlatformOpenWebPage() { OpenWebPage(); }

void PlatformStartupDone() {}

void PlatformEveryFrame() { ReapWebPageOpeners(); }

bool PlatformCanQuit() { return true; }
