// What differs between the desktop game and the game in a web page, behind one set of calls.
#pragma once

// First thing in main, before the window opens. The desktop has nothing to do; the browser starts
// windowed (a page may not take the screen before the player has clicked) and keeps the record in
// its own store.
void PlatformStart();

// The full-screen state as it really is. On the desktop that is the game's own flag; a page can be
// taken out of full screen by the browser (Esc) without the game being told.
bool PlatformInFullScreen();

// Once the window is open and its GL context current: the desktop names the window's class, gives
// it its icon and asks for key repeats that come as presses alone. The browser has nothing to do.
void PlatformWindowOpened();

// Full screen, or back to the window: on the desktop a 640 x 480 window whose frame stands at
// (200, 200), or wholly on a smaller screen, or on one too small for it with the window's inside
// from the screen's top left corner; in the browser the page as the browser lays it out.
void PlatformShowFullScreen(bool on);

// Opens the maker's web page beside the game; the game goes on whether or not it opens.
void PlatformOpenWebPage();

// Start-up has loaded everything: every picture is in GL. The browser gives back the memory of the
// pack's data file, which nothing reads again; the desktop has nothing to do (its pack is mapped,
// and its pages given back picture by picture).
void PlatformStartupDone();

// The music, at the end of start-up. The desktop starts it there (its file is read then, and a
// missing one ends the game). The page's first frame does not wait for the music's download: the
// browser starts it in the first frame after its file has arrived.
void PlatformStartMusic();

// Once a frame, before the screen is chosen: whether the player has looked away since the last
// frame. On the desktop the window lost the keyboard focus to another window (not to a grab,
// such as a window switcher's, that hands it back); in the browser the page was hidden, the
// window lost the focus, or the phone is held upright behind the request to turn it.
bool PlatformPlayerLookedAway();

// Whether the press the frame sees was made by a finger on a touch screen (the desktop: never; its
// pointer is the mouse, which keeps its exact hit tests), and how many window pixels a CSS pixel
// of the page spans (the desktop: 1).
bool PlatformPressIsTouch();
float PlatformPixelsPerCssPixel();

// Once a frame, at its end: the desktop collects the web-page openers that have ended.
void PlatformEveryFrame();

// Whether the game may end itself. A page can't close its own tab, and a stopped game would leave
// its last frame standing there, so the browser has no quit.
bool PlatformCanQuit();
