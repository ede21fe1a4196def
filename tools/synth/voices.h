// The synthesiser's voices and the tools that level them: a track of samples, plucked, bell,
// chime, gliding and noise voices, and the 16-bit mono WAV file a track becomes.
#pragma once

#include <cstdint>
#include <vector>

namespace synth {

const int kRate = 22050;
const double kPi = 3.14159265358979323846;

// A track of samples at kRate. A circular one wraps what is added past its end to its start.
struct Track {
  std::vector<double> s;
  bool circular = false;
  explicit Track(double seconds, bool wrap = false)
      : s(std::size_t(seconds * kRate + 0.5), 0.0), circular(wrap) {}
  void Add(long i, double v) {
    long n = long(s.size());
    if (circular) {
      i = ((i % n) + n) % n;
    } else if (i < 0 || i >= n) {
      return;
    }
    s[std::size_t(i)] += v;
  }
};

// A small deterministic noise source (the same numbers on every build).
struct Noise {
  std::uint32_t state;
  explicit Noise(std::uint32_t seed) : state(seed) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 23) - 1.0;
  }
};

double NoteHz(int midi);

// Plucked string: a few harmonics, the higher ones dying faster.
void Pluck(Track& t, double start, double hz, double seconds, double amp, double tau);
// Bell: inharmonic partials with long decays.
void Bell(Track& t, double start, double hz, double seconds, double amp, double tau);
// Soft square-ish tone (odd harmonics) with a short decay.
void Chime(Track& t, double start, double hz, double seconds, double amp);
// A tone whose pitch glides exponentially from hz0 to hz1, with optional vibrato.
void Glide(Track& t, double start, double hz0, double hz1, double seconds, double amp,
           double vibrato_hz, double vibrato_depth, double attack, double release);
// Band-passed noise whose centre sweeps from hz0 to hz1, shaped by a smooth rise and fall.
void NoiseSweep(Track& t, double start, double seconds, double hz0, double hz1, double amp,
                std::uint32_t seed);

// Scales the track so that its loudest sample is `peak` (a silent track stays silent).
void Normalise(Track& t, double peak);
double Peak(const Track& t);
double Rms(const Track& t);
double FromDb(double db);
// The gain a file is played at: OpenAL caps a source's gain at 1.
double PlayedGain(double gain);

// The track as a 16-bit mono PCM WAV file at kRate, each sample clamped to full scale.
std::vector<unsigned char> WavBytes(const Track& t);

}  // namespace synth
