// The game's sounds by name: each one's file, slot and gain in one table.
#pragma once

enum class GameSound {
  kMusic,        // "music.wav", loops for the whole run
  kPowerUp,      // a menu choice, a purchase, developer mode, a hint, start-up
  kSprout,       // the field grows back
  kDing,         // a rabbit reaches its carrot
  kBreed,        // a new rabbit in a hole
  kSwoosh,       // a rabbit enters its hole
  kCarrots,      // a carrot burst credits the store
  kEagleCry,     // an eagle picks its prey
  kClick,        // the left button goes down
};

struct SoundRow {
  const char* file;
  int slot;    // a sound cuts off whatever its slot was playing
  float gain;
  bool loop;
};

// The row of a sound.
const SoundRow& SoundOf(GameSound sound);

// Plays the sound in its slot through the program's audio_engine.
void PlaySound(GameSound sound);
