// The save points: the game saved at the menu, while it is played and at the end (a signal too); the mute kept.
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

// The signals that end a program politely (SIGTERM from the system or a kill, SIGHUP from a
// terminal that closes, SIGINT from Ctrl+C): each only raises the flag, as the save makes files
// and allocates, which a handler may not.
const int kEndingSignals[] = {
    SIGTERM, SIGINT,
#ifdef SIGHUP  // not a signal on Windows
    SIGHUP,
#endif
};
void OnTerminate(int signal) { save_points.terminate = signal; }

// A hidden or minimised window draws no frames; the flag is looked at ten times a second anyway.
constexpr unsigned int kTerminatePollMs = 100;
void PollTerminate(int) {
  AnswerTerminate();
  glutTimerFunc(kTerminatePollMs, PollTerminate, 0);
}

void SaveAtExit() { SaveNow(); }

// A frame's saves do not wait for the disk (its journal can take milliseconds); the last of a
// run, at its end or when the page is hidden, does.
void Save(SysStoreWait wait) {
  if (!save_points.on) return;
  SaveGame(wait);
  save_points.play_since_save = 0.0f;
}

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
  for (const int signal : kEndingSignals) std::signal(signal, OnTerminate);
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
  if (menu_opened || save_points.play_since_save >= kSaveEverySeconds) Save(kSysStoreNoWait);
}

void SaveNow() { Save(kSysStoreWaitsForDisk); }

void KeepMute(bool muted) {
  if (!save_points.on) return;
  Settings settings;
  settings.muted = muted;
  StoreSettings(settings);
}

void AnswerTerminate() {
  const int signal = save_points.terminate;
  if (signal == 0) return;
  save_points.terminate = 0;
  std::exit(kSignalStatusBase + signal);  // the exit saves, as it flushes the record and the sound
}
