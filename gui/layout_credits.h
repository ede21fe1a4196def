// The credits screen's layout "credits.gui" by button number.
#pragma once

// Numbers count from 1 in file order; the names follow content/layouts/credits.txt.
namespace CreditsLayout {
constexpr int kClose = 1;    // back to the menu
constexpr int kWebPage = 2;  // the hidden hot spot over the web-address line
}  // namespace CreditsLayout
