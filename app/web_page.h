// The maker's web page: its address, the program that opens it, and opening it from the credits.
#pragma once

#include "tarrowby_settings.h"

// The build's setting TARROWBY_HOMEPAGE, which the credits picture shows too (the build draws it).
constexpr const char* kWebPageAddress = TARROWBY_HOMEPAGE;

// The desktop's own opener for addresses, found on the PATH (Windows asks its shell instead).
#if defined(__linux__)
constexpr const char* kWebPageOpener = "xdg-open";
#else
constexpr const char* kWebPageOpener = "open";
#endif

// OpenWebPage and ReapWebPageOpeners are the platform file's (app/platform_*.cpp).
// Starts the opener with the address as its one argument, without a shell, and returns at once:
// a desktop whose opener runs the browser in the foreground must not stop the game. The
// opener's result is not looked at: the game goes on whether or not it starts or the page opens.
void OpenWebPage();

// Collects the openers that have ended, so none is left behind as a zombie; called once a frame.
void ReapWebPageOpeners();

// Test seam: the program run in place of kWebPageOpener (looked up on the PATH like it);
// nullptr restores the real opener.
void SetWebPageOpener(const char* opener);
// The program a test set, or nullptr for the platform's own opener.
const char* WebPageOpener();
