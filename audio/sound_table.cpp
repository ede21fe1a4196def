// The sound table: file, slot, gain and looping of every sound the game plays.
#include "audio/sound_table.h"

#include "audio/sound_engine.h"

namespace {
// In the order of GameSound.
const SoundRow kSounds[] = {
    {"music.wav", 0, 0.5f, true},
    {"powerup.wav", 1, 2.0f, false},
    {"spawn_2.wav", 1, 0.75f, false},
    {"ding.wav", 2, 0.75f, false},
    {"spawn.wav", 3, 2.5f, false},
    {"swoosh.wav", 4, 1.5f, false},
    {"carrots.wav", 5, 0.75f, false},
    {"eagle.wav", 6, 1.5f, false},
    {"click.wav", 7, 0.5f, false},
};
}  // namespace

const SoundRow& SoundOf(GameSound sound) { return kSounds[static_cast<int>(sound)]; }

// The music starts once, before any other sound; everything else plays through spawn_dynamic,
// which makes sure the engine is initialised first.
void PlaySound(GameSound sound) {
  const SoundRow& row = SoundOf(sound);
  if (row.loop) {
    audio_engine.spawn_static(row.slot, row.file, true, row.gain);
  } else {
    audio_engine.spawn_dynamic(row.slot, row.file, row.gain);
  }
}
