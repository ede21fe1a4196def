// The main menu's settings (the developer-mode click count, the footer lines) and whether it offers a new game.
#pragma once

// Clicks on the menu's rabbit that switch developer mode on, counted across visits to the menu.
constexpr int kDeveloperModeClicks = 10;

// The footer under the menu, centred on x 256.
constexpr const char* kDeveloperModeLine = "- Developer Mode -";
constexpr const char* kDeveloperCreditLine = "Tarrowby - a game by the Tarrowby team";
constexpr const char* kDedicationLine = "for everyone who ever shared a garden with a rabbit";

// Whether the menu shows its new-game button: a game is in progress (played since start-up or
// since its new start, and not over).
bool MenuOffersNewGame();
