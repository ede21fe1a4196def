// The Windows side of the platform calls: the data folder made current, GLUT's window placed
// whole on the work area, Windows' key repeats, the window's focus, the shell's opener.
#include "app/platform.h"

#include <windows.h>
#include <shellapi.h>

#include <GL/glut.h>

#include <string>

#include "app/frame.h"
#include "app/input.h"
#include "app/web_page.h"
#include "app/window_frame.h"
#include "audio/sound_table.h"
#include "sys/sys.h"

namespace {
HWND window = nullptr;  // the game's window, from the GL context GLUT made current on it

std::wstring Wide(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &out[0], n);
  out.resize(out.size() - 1);  // the terminator
  return out;
}

// Placing the window after it left full screen: GLUT puts the frame's top left corner where it is
// asked and sizes the inside, but the frame's widths are known only once the window has its
// frame back, so for a while every frame looks whether the frame lies where it should and moves
// the window there if not.
struct Placing {
  bool active = false;
  ULONGLONG until = 0;  // gives up then (milliseconds of GetTickCount64)
  int moves = 0;
};
Placing placing;

// Whether the game's window was the foreground one when the last frame looked: GLUT has no focus
// callback, so the frames watch for the moment another window comes to the front.
bool was_foreground = false;

// The work area (the screen less the task bar) of the window's monitor.
RECT WorkArea() {
  RECT work{0, 0, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (window && GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
    work = info.rcWork;
  }
  return work;
}

// Where the frame's top left corner belongs for a frame of these widths.
POINT WantedCorner(const WmFrame& frame) {
  const RECT work = WorkArea();
  return POINT{work.left + FrameOrigin(work.right - work.left, 640, frame.left, frame.right),
               work.top + FrameOrigin(work.bottom - work.top, 480, frame.top, frame.bottom)};
}

// The frame around the window now, from its outer rectangle and its inside's.
bool MeasureFrame(WmFrame* frame, POINT* corner) {
  RECT outer{}, inside{};
  POINT origin{0, 0};
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &inside) ||
      !ClientToScreen(window, &origin)) {
    return false;
  }
  *frame = WmFrame{origin.x - outer.left, outer.right - (origin.x + inside.right),
                   origin.y - outer.top, outer.bottom - (origin.y + inside.bottom)};
  *corner = POINT{outer.left, outer.top};
  return true;
}

void KeepPlacing() {
  if (!placing.active) return;
  if (fullscreen || GetTickCount64() > placing.until || placing.moves > 3) {
    placing.active = false;
    return;
  }
  if (glutGet(GLUT_WINDOW_WIDTH) != 640 || glutGet(GLUT_WINDOW_HEIGHT) != 480) return;
  WmFrame frame;
  POINT corner{};
  if (!MeasureFrame(&frame, &corner)) return;
  const POINT want = WantedCorner(frame);
  if (corner.x == want.x && corner.y == want.y) return;
  ++placing.moves;
  glutPositionWindow(want.x, want.y);
}
}  // namespace

void PlatformStart() {
  // The data files are read by their names from the current folder: made the one the executable
  // stands in, wherever the game was started from (a shortcut, Explorer, a command line
  // elsewhere). The record is in the player's folder, %APPDATA%\Tarrowby (sys/windows.cpp).
  const std::wstring data = Wide(SysDataFolder());
  if (!data.empty()) SetCurrentDirectoryW(data.c_str());
}

void PlatformWindowOpened() {
  window = WindowFromDC(wglGetCurrentDC());
  // Windows repeats a held key as key-downs alone: a key-up is the key really coming up. The
  // window's icon is the executable's, GLUT_ICON, which GLUT gives its window class.
  SetKeyReleasesAreReal(true);
}

bool PlatformInFullScreen() { return fullscreen; }

void PlatformShowFullScreen(bool on) {
  if (on) {
    placing.active = false;
    glutFullScreen();
    return;
  }
  glutReshapeWindow(640, 480);
  // A first guess at the frame: an ordinary overlapped window's, as GLUT makes it.
  RECT outer{0, 0, 640, 480};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  const POINT want = WantedCorner(WmFrame{-outer.left, outer.right - 640, -outer.top, outer.bottom - 480});
  glutPositionWindow(want.x, want.y);
  if (window) {
    placing.active = true;
    placing.until = GetTickCount64() + 3000;
    placing.moves = 0;
  }
}

void OpenWebPage() {
  // The shell opens the address in the player's browser and returns; nothing is left to collect.
  // A test's opener is run with the address as its one argument.
  const std::wstring address = Wide(kWebPageAddress);
  if (WebPageOpener()) {
    ShellExecuteW(nullptr, L"open", Wide(WebPageOpener()).c_str(), address.c_str(), nullptr,
                  SW_SHOWNORMAL);
  } else {
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
}

void ReapWebPageOpeners() {}

void PlatformOpenWebPage() { OpenWebPage(); }

void PlatformStartMusic() { PlaySound(GameSound::kMusic); }

bool PlatformPressIsTouch() { return false; }

float PlatformPixelsPerCssPixel() { return 1.0f; }

bool PlatformPlayerLookedAway() {
  if (!window) return false;
  // Only the change counts: a window never brought to the front (started behind another) leaves
  // the game playable, and one that stays behind opens the menu once.
  const bool foreground = GetForegroundWindow() == window;
  const bool away = was_foreground && !foreground;
  was_foreground = foreground;
  return away;
}

void PlatformStartupDone() {}

void PlatformEveryFrame() {
  if (window) KeepPlacing();
}

bool PlatformCanQuit() { return true; }
