// The save points: the game saved at the menu, while it is played and at the end; the mute kept.
#include "app/save_points.h"

#include <GL/glut.h>

#include <csignal>
#include <cstdlib>

#include "app/platform.h"
#include "app/settings_file.h"
#include "audio/sound_engine.h"
#include "game/save_file.h"
#include "game/world.h"
#include "gui/screen_state.h"
#include "math/frame_time.h"

SavePoints save_points;

namespace {

// A SIGTERM only raises the flag: the save makes files and allocates, which a handler may not.
void OnTerminate(int) { save_points.terminate = 1; }

// A hidden or minimised window draws no frames; the flag is looked at ten times a second anyway.
constexpr unsigned int kTerminatePollMs = 100;
void PollTerminate(int) {
  AnswerTerminate();
  glutTimerFunc(kTerminatePollMs, PollTerminate, 0);
}

void SaveAtExit() { SaveNow(); }

}  // namespace

void ApplyKeptSettings() { SetSoundMuted(ReadSettings().muted); }

void StartSaving() {
  save_points = SavePoints();
  // A resumed game is one in progress: the menu offers to abandon it for a new one.
  if (ResumeSavedGame()) screens.game_begun = true;
  save_points.on = true;
  save_points.was_over = game.game_over;
  // Registered after every static object of the game was made, so it runs before they go.
  std::atexit(SaveAtExit);
  // A page is never ended by a signal: it saves when it is hidden (app/platform_browser.cpp).
  if (!PlatformCanQuit()) return;
  // The C library's signal rather than sigaction, which Windows lacks; the first SIGTERM ends
  // the game, so a handler that a system resets after one call still hears all it needs.
  std::signal(SIGTERM, OnTerminate);
  glutTimerFunc(kTerminatePollMs, PollTerminate, 0);
}

void SaveWhenDue(bool game_shown, bool menu_was_shown) {
  if (!save_points.on) return;
  if (game.game_over) {
    if (!save_points.was_over) RemoveSave();
    save_points.was_over = true;
    save_points.play_since_save = 0.0f;
    return;
  }
  save_points.was_over = false;
  if (game_shown) save_points.play_since_save += frame_seconds;
  const bool menu_opened = screens.show_menu && !menu_was_shown;
  if (menu_opened || save_points.play_since_save >= kSaveEverySeconds) SaveNow();
}

void SaveNow() {
  if (!save_points.on) return;
  SaveGame();
  save_points.play_since_save = 0.0f;
}

void KeepMute(bool muted) {
  if (!save_points.on) return;
  Settings settings;
  settings.muted = muted;
  StoreSettings(settings);
}

void AnswerTerminate() {
  if (!save_points.terminate) return;
  save_points.terminate = 0;
  std::exit(kTerminatedStatus);  // the save is made by the exit, with the record's and the sound's
}
