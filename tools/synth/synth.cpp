// The game's sounds and music, synthesised deterministically as 16-bit mono PCM WAV files.
//
// Usage: tarrowby_synth OUTPUT_DIR
// Every sound is built from a few plucked, bell and noise voices in one key (C major), so the
// effects sound like one family (tools/synth/voices.h). The music is its own file
// (tools/synth/music.cpp), which the page's music module renders too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/synth/music.h"
#include "tools/synth/portable_math.h"
#include "tools/synth/voices.h"

namespace {

using namespace synth;

// Short fades at both ends of a one-shot sound, so it starts and stops without a click.
void FadeEdges(Track& t) {
  std::size_t n = t.s.size();
  std::size_t edge = std::min<std::size_t>(n / 4, kRate / 500);
  for (std::size_t i = 0; i < edge; ++i) {
    double g = double(i) / double(edge);
    t.s[i] *= g;
    t.s[n - 1 - i] *= g;
  }
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "tarrowby_synth: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::fprintf(stderr, "tarrowby_synth: writing %s failed\n", path.c_str());
  }
  return ok;
}

// A dry tick for every new press of the pointer.
Track Click() {
  Track t(0.035);
  Noise noise(7);
  double previous = 0.0;
  for (std::size_t i = 0; i < t.s.size(); ++i) {
    double time = double(i) / kRate;
    double n = noise.Next();
    double high = n - previous;  // a first difference brightens the noise
    previous = n;
    t.s[i] = 0.5 * high * PortableExp(-time / 0.003) +
             0.6 * PortableSin(2 * kPi * 2200 * time) * PortableExp(-time / 0.004);
  }
  FadeEdges(t);
  return t;
}

// A bright bell for a carrot picked up.
Track Ding() {
  Track t(0.8);
  Bell(t, 0.0, NoteHz(91), 0.8, 1.0, 0.28);   // G6
  Bell(t, 0.0, NoteHz(96), 0.8, 0.35, 0.2);   // C7
  FadeEdges(t);
  return t;
}

// A quick breath as a rabbit dives into its burrow.
Track Swoosh() {
  Track t(0.34);
  NoiseSweep(t, 0.0, 0.34, 500, 2600, 1.0, 11);
  FadeEdges(t);
  return t;
}

// A small jingle as the flying carrots fill the store.
Track Carrots() {
  Track t(0.7);
  const int notes[4] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    Bell(t, 0.065 * i, NoteHz(notes[i]), 0.7 - 0.065 * i, 0.8 - 0.1 * i, 0.14);
  }
  FadeEdges(t);
  return t;
}

// A pop for a new rabbit.
Track Spawn() {
  Track t(0.22);
  Glide(t, 0.0, 260, 880, 0.09, 1.0, 0.0, 0.0, 0.004, 0.03);
  Pluck(t, 0.05, NoteHz(79), 0.17, 0.5, 0.05);  // G5
  FadeEdges(t);
  return t;
}

// A soft sprout for a carrot growing back.
Track Spawn2() {
  Track t(0.42);
  Glide(t, 0.0, 392, 784, 0.22, 0.8, 9.0, 0.02, 0.02, 0.08);   // G4 -> G5
  Glide(t, 0.16, 523, 1047, 0.24, 0.5, 9.0, 0.02, 0.02, 0.1);  // C5 -> C6
  FadeEdges(t);
  return t;
}

// A distant cry from the sky.
Track Eagle() {
  Track t(0.95);
  Glide(t, 0.0, 2100, 1250, 0.9, 1.0, 6.5, 0.03, 0.06, 0.35);
  NoiseSweep(t, 0.0, 0.9, 1800, 1200, 0.25, 23);
  // A one-pole low-pass makes it sound far away.
  double y = 0.0;
  for (double& v : t.s) {
    y += 0.35 * (v - y);
    v = y;
  }
  FadeEdges(t);
  return t;
}

// A rising three-note figure for menu actions and purchases.
Track Powerup() {
  Track t(0.6);
  Chime(t, 0.00, NoteHz(72), 0.16, 0.6);  // C5
  Chime(t, 0.08, NoteHz(76), 0.16, 0.6);  // E5
  Chime(t, 0.16, NoteHz(79), 0.44, 0.7);  // G5
  Chime(t, 0.16, NoteHz(84), 0.44, 0.25); // C6 over it
  FadeEdges(t);
  return t;
}

// Levels as the game plays them: each file's level times the gain the game gives its slot, with
// OpenAL's ceiling of 1 on a source's gain (the power-up's 2.0 plays at 1.0). Every effect peaks
// near -6 dBFS; the music sits well under them (tools/synth/music.cpp). No file reaches full scale.
const double kEffectPeakDb = -6.0;
const double kCeiling = 0.891;  // -1 dBFS: the loudest sample any file holds

void MasterEffect(Track& t, double gain) {
  Normalise(t, std::min(kCeiling, FromDb(kEffectPeakDb) / PlayedGain(gain)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarrowby_synth OUTPUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  if (!WriteFile(dir + "/music.wav", MusicWav())) {
    return 1;
  }
  struct Item {
    const char* name;
    Track (*make)();
    double gain;  // the gain the game plays this file at
  };
  const Item items[] = {{"powerup.wav", Powerup, 2.0},  {"spawn_2.wav", Spawn2, 0.75},
                        {"ding.wav", Ding, 0.75},        {"spawn.wav", Spawn, 2.5},
                        {"swoosh.wav", Swoosh, 1.5},     {"carrots.wav", Carrots, 0.75},
                        {"eagle.wav", Eagle, 1.5},       {"click.wav", Click, 0.5}};
  for (const Item& item : items) {
    Track t = item.make();
    MasterEffect(t, item.gain);
    if (!WriteFile(dir + "/" + item.name, WavBytes(t))) {
      return 1;
    }
  }
  return 0;
}
