// The page's music module: the music rendered in the browser (app/web/music_worker.js calls it in a
// worker after the first frame), so that the page makes "music.wav" instead of downloading it.
#include <cstdint>
#include <vector>

#include "tools/synth/music.h"

namespace {

// The file, kept until the worker has copied it out (the worker then ends, and its memory goes).
struct Rendered {
  std::vector<unsigned char> wav;
};
Rendered rendered;

}  // namespace

extern "C" {

// Renders the music; its length in bytes. The bytes are at tarrowby_music_bytes() from then on.
std::uint32_t tarrowby_music_render() {
  rendered.wav = synth::MusicWav();
  return std::uint32_t(rendered.wav.size());
}

const unsigned char* tarrowby_music_bytes() { return rendered.wav.data(); }

}  // extern "C"
