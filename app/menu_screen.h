// The main menu's settings: the developer-mode click count and the footer lines.
#pragma once

// Clicks on the menu's rabbit that switch developer mode on, counted across visits to the menu.
constexpr int kDeveloperModeClicks = 10;

// The footer under the menu, centred on x 256.
constexpr const char* kDeveloperModeLine = "- Developer Mode -";
constexpr const char* kDeveloperCreditLine = "Tarrowby - a game by the Tarrowby team";
constexpr const char* kDedicationLine = "for everyone who ever shared a garden with a rabbit";
