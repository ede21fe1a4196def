// The main menu, shown while its flag is set (it acts and queues its draws): play or continue, a new game, credits, quit and the hidden rabbit.
#include "app/menu_screen.h"

#include <cstdlib>

#include "app/frame.h"
#include "app/platform.h"
#include "app/save_points.h"
#include "app/screens.h"
#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/frame_draws.h"
#include "game/world.h"
#include "gui/layout.h"
#include "gui/layout_menu.h"
#include "gui/layouts.h"
#include "math/blink.h"

using namespace MenuLayout;

namespace {
void PowerUpSound() { PlaySound(GameSound::kPowerUp); }
}  // namespace

bool MenuOffersNewGame() { return screens.game_begun && !game.game_over; }

// A menu layout with fewer than four buttons shows what it has: the blinking rabbit is skipped when
// there is no button 4, and a role whose button is missing can't be chosen, except play: without
// a play button a click on no button plays, so that the game can always be reached.
void MenuScreen(const InputSnapshot& in) {
  // Menu state; lives for the whole run (the counter keeps counting across visits).
  int& c_count = screens.c_count;

  StepBlink(screens.menu_blink, screens.menu_next_blink);
  if (GUILab::Button* rabbit = menu.GetButton(kRabbit)) {
    rabbit->SetIcon(screens.menu_blink ? rabbit_run[RabbitFrame::kSeatedBlinking] : rabbit_run[RabbitFrame::kSeated]);
  }

  // Where the game can't end itself the quit button is neither drawn nor heard.
  GUILab::Button* quit = menu.GetButton(kQuit);
  if (quit && !PlatformCanQuit()) quit->hidden = true;
  // The new-game button shows only while there is a game to abandon.
  const bool offer_new_game = MenuOffersNewGame();
  if (GUILab::Button* new_game = menu.GetButton(kNewGame)) new_game->hidden = !offer_new_game;

  QueueLayoutDisplay(menu);

  if (game.run.developer_mode) {
    QueueText(256, 15, 5, true, Rgba{}, "%s", kDeveloperModeLine);
    c_count = 0;
  } else {
    QueueText(256, 15, 5, true, Rgba{}, "%s", kDeveloperCreditLine);
    QueueText(256, 6, 3, true, Rgba{}, "%s", kDedicationLine);
  }

  int clicked = menu.Event(GUILab::kClick);
  if (!menu.GetButton(kPlay) && clicked == 0 && in.pressed) clicked = kPlay;
  if (clicked == kQuit && !PlatformCanQuit()) clicked = 0;
  // A hidden button still answers the pointer: unseen, it is no button.
  if (clicked == kNewGame && !offer_new_game) clicked = 0;
  switch (clicked) {
    case kQuit:
      PowerUpSound();
      std::exit(0);
    case kPlay:
      PowerUpSound();
      screens.show_menu = false;
      if (game.game_over) NewGame();
      screens.game_begun = true;
      break;
    case kNewGame:
      // The way a game over's play goes: a fresh world; the record stays as it is. The save is
      // the fresh game's at once, so the abandoned one can't come back at the next start.
      PowerUpSound();
      screens.show_menu = false;
      NewGame();
      SaveNow();
      break;
    case kCredits:
      PowerUpSound();
      screens.show_menu = false;
      screens.show_credits = true;
      break;
    case kRabbit:
      c_count = c_count + 1;
      if (c_count == kDeveloperModeClicks) {
        game.run.developer_mode = true;
        PowerUpSound();
      }
      break;
    default:
      break;
  }

  if (menu.Event(GUILab::kHover) == kCredits) screens.cursor = Cursor::skill;
}
