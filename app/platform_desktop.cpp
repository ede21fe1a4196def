// The desktop side of the platform calls: GLUT's own full screen and window, placed whole on the
// screen through Xlib with its class and icon, the window's focus, the desktop's opener started without a shell.
#include "app/platform.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/input.h"
#include "app/web_page.h"
#include "app/window_frame.h"
#include "app/window_icon.h"
#include "audio/sound_table.h"

extern char** environ;

namespace {
std::vector<pid_t> running_openers;  // started and not yet collected; one per click at most

// The game's window as X knows it, from the GL context GLUT made current on it; null display
// when the GL is not X's.
Display* x_display = nullptr;
Window x_window = 0;
// A connection of the game's own that hears the window's focus changes: GLUT reads every event of
// its connection and has no callback for the focus, so the events come on a second one, which
// every frame reads without waiting. Null when it could not be opened (the game then never
// learns of the focus).
Display* focus_display = nullptr;

// The frame the window manager says it draws (_NET_FRAME_EXTENTS); false when it says nothing.
bool FrameExtents(WmFrame* frame) {
  const Atom extents = XInternAtom(x_display, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  const bool got = XGetWindowProperty(x_display, x_window, extents, 0, 4, False, XA_CARDINAL, &type,
                                      &format, &count, &rest, &data) == Success &&
                   type == XA_CARDINAL && format == 32 && count == 4;
  if (got) {
    const long* v = reinterpret_cast<const long*>(data);
    // A frame wider than a screen is no frame: a confused window manager's word is not taken.
    if (std::all_of(v, v + 4, [](long x) { return x >= 0 && x < 1000; })) {
      *frame = WmFrame{v[0], v[1], v[2], v[3]};
    }
  }
  if (data) XFree(data);
  return got;
}

// Where the window's inside is on the screen.
bool InsideOrigin(int* x, int* y) {
  Window child = 0;
  return XTranslateCoordinates(x_display, x_window, DefaultRootWindow(x_display), 0, 0, x, y,
                               &child) != 0;
}

double Seconds() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Placing the window after it left full screen: the frame it comes back with is known only once
// the window manager has put it back, so for a while every frame looks whether the frame lies
// where it should and moves the window there if not.
struct Placing {
  bool active = false;
  double until = 0;  // gives up then: a window manager that keeps the window elsewhere wins
  int requested_x = 0, requested_y = 0;
  int moves = 0;
};
Placing placing;
WmFrame last_frame;  // the frame of the windowed mode last seen; none before the first

void RequestPlace(const WmFrame& frame) {
  const int screen_w = glutGet(GLUT_SCREEN_WIDTH), screen_h = glutGet(GLUT_SCREEN_HEIGHT);
  placing.requested_x = FrameOrigin(screen_w, 640, frame.left, frame.right);
  placing.requested_y = FrameOrigin(screen_h, 480, frame.top, frame.bottom);
  // A window manager places the frame's top left corner where the window is asked to go.
  glutPositionWindow(placing.requested_x, placing.requested_y);
}

void KeepPlacing() {
  if (!placing.active) return;
  if (fullscreen || Seconds() > placing.until || placing.moves > 3) {
    placing.active = false;
    return;
  }
  if (glutGet(GLUT_WINDOW_WIDTH) != 640 || glutGet(GLUT_WINDOW_HEIGHT) != 480) return;
  int x = 0, y = 0;
  if (!InsideOrigin(&x, &y)) return;
  WmFrame frame;
  if (!FrameExtents(&frame)) {
    // No word from the window manager: the frame is where the inside landed against the request.
    frame.left = frame.right = std::max(0, std::min(x - placing.requested_x, 100));
    frame.top = std::max(0, std::min(y - placing.requested_y, 100));
    frame.bottom = frame.left;
  }
  last_frame = frame;
  const int want_x = FrameOrigin(glutGet(GLUT_SCREEN_WIDTH), 640, frame.left, frame.right);
  const int want_y = FrameOrigin(glutGet(GLUT_SCREEN_HEIGHT), 480, frame.top, frame.bottom);
  if (x - frame.left == want_x && y - frame.top == want_y) return;
  ++placing.moves;
  RequestPlace(frame);
}

// The class that ties the window to its menu entry, and the icon from the icon file.
void NameWindow() {
  XClassHint hint;
  char name[] = "tarrowby", window_class[] = "Tarrowby";
  hint.res_name = name;
  hint.res_class = window_class;
  XSetClassHint(x_display, x_window, &hint);
  const std::vector<unsigned long> icon = ReadWindowIcon();
  if (!icon.empty()) {
    XChangeProperty(x_display, x_window, XInternAtom(x_display, "_NET_WM_ICON", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                    static_cast<int>(icon.size()));
  }
}
}  // namespace

void OpenWebPage() {
  // The arguments are copies: posix_spawnp takes them as non-const.
  std::string program = WebPageOpener() ? WebPageOpener() : kWebPageOpener;
  std::string address = kWebPageAddress;
  char* argv[] = {&program[0], &address[0], nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return;  // no opener on this system: the game goes on
  }
  running_openers.push_back(pid);
}

void ReapWebPageOpeners() {
  // An opener that ran its browser in the foreground may take as long as the browser; until it
  // ends it is asked again in every frame, never waited for.
  for (size_t i = 0; i < running_openers.size();) {
    int status = 0;
    const pid_t got = waitpid(running_openers[i], &status, WNOHANG);
    if (got == 0 || (got < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    running_openers.erase(running_openers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void PlatformStart() {}

void PlatformWindowOpened() {
  x_display = glXGetCurrentDisplay();
  x_window = glXGetCurrentDrawable();
  if (!x_display || !x_window) return;
  NameWindow();
  // A held key then repeats as presses alone, so a release is the key coming up, however soon it
  // is pressed again.
  Bool detectable = False;
  SetKeyReleasesAreReal(XkbSetDetectableAutoRepeat(x_display, True, &detectable) && detectable);
  XFlush(x_display);
  focus_display = XOpenDisplay(DisplayString(x_display));
  if (focus_display) {
    XSelectInput(focus_display, x_window, FocusChangeMask);
    XFlush(focus_display);
  }
}

void PlatformStartMusic() { PlaySound(GameSound::kMusic); }

bool PlatformPressIsTouch() { return false; }

float PlatformPixelsPerCssPixel() { return 1.0f; }

bool PlatformPlayerLookedAway() {
  if (!focus_display) return false;
  // The focus events come on a connection of their own, so the game's requests being done says
  // nothing of whether they have reached it yet: one round trip on it brings every event the
  // server made before this frame.
  XSync(focus_display, False);
  bool away = false;
  while (XPending(focus_display) > 0) {
    XEvent event;
    XNextEvent(focus_display, &event);
    if (event.type == FocusOut) {
      // A grab (a window switcher held open, a menu of the window manager's) takes the keys for a
      // while and gives them back; focus that moves within the window, or that follows the pointer
      // out of it with no window holding it, is not another window's either.
      const XFocusChangeEvent& f = event.xfocus;
      if (f.mode != NotifyGrab && f.detail != NotifyInferior && f.detail != NotifyPointer) away = true;
    } else if (event.type == FocusIn && event.xfocus.mode != NotifyUngrab) {
      away = false;  // back before any frame saw it gone: the window manager moving it about
    }
  }
  return away;
}

bool PlatformInFullScreen() { return fullscreen; }

void PlatformShowFullScreen(bool on) {
  if (on) {
    placing.active = false;
    glutFullScreen();
    return;
  }
  glutReshapeWindow(640, 480);
  RequestPlace(last_frame);
  if (x_display) {
    placing.active = true;
    placing.until = Seconds() + 3.0;
    placing.moves = 0;
  }
}

void PlatformOpenWebPage() { OpenWebPage(); }

void PlatformStartupDone() {}

void PlatformEveryFrame() {
  ReapWebPageOpeners();
  if (x_display) KeepPlacing();
}

bool PlatformCanQuit() { return true; }
