// The maker's web page: its address, the program that opens it, and opening it from the credits.
#pragma once

// The address printed on the credits picture.
constexpr const char* kWebPageAddress = "https://www.example.org/tarrowby";

// The desktop's own opener for addresses, found on the PATH.
#if defined(__linux__)
constexpr const char* kWebPageOpener = "xdg-open";
#else
constexpr const char* kWebPageOpener = "open";
#endif

// Runs the opener with the address as its one argument, without a shell, and waits for it to
// return. The opener's result is not looked at: the game goes on whether or not the page opens.
void OpenWebPage();

// Test seam: the program run in place of kWebPageOpener (looked up on the PATH like it);
// nullptr restores the real opener.
void SetWebPageOpener(const char* opener);
