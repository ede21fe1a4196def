// The game's music, "music.wav": 16 bars in C major rendered and levelled as the game plays it,
// the same bytes from the native synthesiser and from the page's music module.
#pragma once

#include <vector>

namespace synth {

// The whole file: a 16-bit mono WAV of exactly 32 s that loops without a seam.
std::vector<unsigned char> MusicWav();

}  // namespace synth
