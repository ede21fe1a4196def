// When the game is saved and the settings kept: start-up, the menu, every 10 s of play, quit and the ending signals.
#pragma once

#include <csignal>

// What the save points keep across a run. Saving is off until StartSaving (the game's start): the
// tests and benchmarks that run frames keep their folders as they are.
struct SavePoints {
  bool on = false;                           // this run saves its game and keeps its settings
  float play_since_save = 0.0f;              // seconds of play since the game was last saved
  bool was_over = false;                     // the game was over at the last frame (its save removed)
  volatile std::sig_atomic_t terminate = 0;  // the ending signal that arrived (SIGTERM...), or 0
};

extern SavePoints save_points;

// Seconds of play between two saves.
constexpr float kSaveEverySeconds = 10.0f;
// The exit status after an ending signal is this plus its number, as a shell reports a process a
// signal ended: 143 for SIGTERM, 129 for SIGHUP, 130 for SIGINT.
constexpr int kSignalStatusBase = 128;

// The game's start, once the sound device is open: the kept settings (the mute) are applied.
void ApplyKeptSettings();

// The game's start, after start-up loading: a valid save becomes
// the game (the menu shows as for a paused game: play continues it), and from now on the game is
// saved at exit (the menu's quit, the window closed) and on SIGTERM, SIGHUP or SIGINT, which end
// the game once saved, with kSignalStatusBase plus the signal's number.
void StartSaving();

// Once a frame, after its screen: `game_shown` is whether the game was the screen drawn, and
// `menu_was_shown` whether the menu was shown when the frame began. Saves when the menu has just
// opened, and after every kSaveEverySeconds of play, without waiting for the disk; removes the
// save once the game is over.
void SaveWhenDue(bool game_shown, bool menu_was_shown);

// Saves now, if saving is on, and waits for the disk (the page hidden, the program's end).
void SaveNow();

// The m key changed the mute: it is kept for the next run, if saving is on.
void KeepMute(bool muted);

// An ending signal that has arrived is answered: the game saved, the program ended. Called by every frame
// and by a timer that runs while no frame is drawn.
void AnswerTerminate();
