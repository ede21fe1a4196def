// The credits screen, shown while its flag is set (it acts and queues its draws): close, and the hot spot that opens the web page.
#include "app/frame.h"
#include "app/platform.h"
#include "app/screens.h"
#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "gui/input_state.h"
#include "gui/layout.h"
#include "gui/layout_credits.h"
#include "gui/layouts.h"

using namespace CreditsLayout;

// A credits layout without its buttons is drawn as it is; without a close button a click
// on no button goes back to the menu, so that the credits can always be left.
void CreditsScreen(const InputSnapshot& in) {
  QueueLayoutDisplay(credits);

  int clicked = credits.Event(GUILab::kClick);
  if (!credits.GetButton(kClose) && clicked == 0 && in.pressed) clicked = kClose;
  if (clicked == 0 && in.esc_pressed) clicked = kClose;  // Esc leaves as close does
  switch (clicked) {
    case kWebPage:
      PlaySound(GameSound::kPowerUp);
      // Always ends windowed, so the browser shows over the game.
      fullscreen = true;
      SwapFS();
      PlatformOpenWebPage();
      break;
    case kClose:
      screens.show_credits = false;
      screens.show_menu = true;
      break;
    default:
      break;
  }

  if (credits.Event(GUILab::kHover) == kWebPage) screens.cursor = Cursor::skill;
}
