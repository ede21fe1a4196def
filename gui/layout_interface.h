// The in-game layout "interface.gui" by button number: each hole's block, the tray and screen buttons.
#pragma once

// Button numbers count from 1 in file order, as GUILab::GetButton takes them; the names follow the
// role column of content/layouts/interface.txt.
namespace InterfaceLayout {

// Each hole has a block of 15 buttons starting at its hole picture b. Which block belongs to which
// hole, and each hole's selection marker, are in the tables hole_button_ids and hole_marker_ids
// (game/world.h). These are the offsets from b:
constexpr int kHolePicture = 0;  // b: the hole picture (hidden over an empty plot)
constexpr int kRabbitSlots = 9;  // b + 9 .. b + 1: rabbit slots 1 .. 9, seated rabbits
constexpr int kBreed = 10;       // b + 10: breed "+", the breeding price printed on it
constexpr int kSign = 12;        // b + 12: construction sign
constexpr int kProgress = 13;    // b + 13: construction progress bar (its half width shows progress)
// The offset of rabbit slot `slot` (1 .. 9): slot 1 sits just before the breed button.
constexpr int RabbitSlot(int slot) { return kBreed - slot; }

// The tray and screen buttons.
constexpr int kTrayBar = 106;        // the whole bottom band
constexpr int kHelp = 107;           // opens the help screen
constexpr int kMoveTool = 108;       // key r
constexpr int kSacrificeTool = 109;  // key b
constexpr int kBuildTool = 110;      // key g
constexpr int kSkills = 111;         // opens the skills shop
constexpr int kCarrotCounter = 112;  // the carrot counter's icon
constexpr int kFirstMarker = 113;    // the selection markers, 113 (hole 6) and 114 .. 119 (holes 0 .. 5)
constexpr int kLastMarker = 119;
constexpr int kBoard = 120;          // the sign behind record and score
constexpr int kBack = 121;           // opens the main menu
constexpr int kButtons = 121;

}  // namespace InterfaceLayout
