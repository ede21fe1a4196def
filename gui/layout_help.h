// The help screen's layout "help_0.gui" by button number.
#pragma once

// Numbers count from 1 in file order; the names follow content/layouts/help_0.txt.
namespace HelpLayout {
constexpr int kClose = 1;  // back to the game
}  // namespace HelpLayout
