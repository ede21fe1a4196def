// The game's music: its score, played by the synthesiser's voices into a circular track, levelled
// by a limiter that wraps around the loop like the notes do, and written as a WAV file.
#include "tools/synth/music.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/synth/portable_math.h"
#include "tools/synth/voices.h"

namespace synth {
namespace {

// The gain the game plays the music at (audio/sound_table.cpp), and its level: about -20 dBFS RMS
// as played, its loudest moments 3 dB under the effects' peaks (tools/synth/synth.cpp).
const double kMusicGain = 0.5;
const double kMusicRmsDb = -20.0;
const double kMusicCeiling = 0.708;  // -3 dBFS in the file, -9 dBFS as played

// A smooth peak limiter over the circular music buffer: the gain needed to keep every sample under
// the ceiling is spread by a moving minimum and then averaged over the same window, so it never
// rises above what any sample needs and changes over milliseconds instead of per sample (no
// distortion). The windows wrap around the end like the notes do, so the loop keeps no seam.
void LimitCircular(Track& t, double ceiling) {
  const long n = long(t.s.size());
  const long half = long(0.004 * kRate);  // 4 ms either side
  const long width = 2 * half + 1;
  auto wrap = [n](long i) { return std::size_t(((i % n) + n) % n); };
  std::vector<double> need(static_cast<std::size_t>(n)), spread(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    double a = std::fabs(t.s[std::size_t(i)]);
    need[std::size_t(i)] = a > ceiling ? ceiling / a : 1.0;
  }
  // Moving minimum over [i - half, i + half] with a queue of candidate positions.
  std::deque<long> q;
  for (long j = -half; j < n + half; ++j) {
    while (!q.empty() && need[wrap(q.back())] >= need[wrap(j)]) q.pop_back();
    q.push_back(j);
    long i = j - half;
    if (i < 0) continue;
    while (q.front() < i - half) q.pop_front();
    spread[std::size_t(i)] = need[wrap(q.front())];
  }
  // Moving average of the same width.
  double sum = 0.0;
  for (long k = -half; k <= half; ++k) sum += spread[wrap(k)];
  for (long i = 0; i < n; ++i) {
    t.s[std::size_t(i)] *= sum / double(width);
    sum += spread[wrap(i + half + 1)] - spread[wrap(i - half)];
  }
}


// The music: 16 bars at 120 beats a minute, exactly 32 s, in C major.
Track Music() {
  const double beat = 0.5;
  const double bar = 4 * beat;
  Track t(16 * bar, true);

  // Chord roots (MIDI) and qualities per bar: 0 major, 1 minor.
  const int roots[16] = {60, 57, 53, 55, 60, 64, 53, 55, 60, 57, 62, 55, 53, 55, 60, 60};
  const int minor[16] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
  // Melody, eight eighth-notes a bar: MIDI note, 0 for a rest, -1 to hold the previous note.
  const int melody[16][8] = {
      {76, -1, 79, -1, 84, -1, 79, 76}, {72, -1, 76, -1, 74, -1, 72, 0},
      {69, -1, 72, -1, 77, -1, 76, 74}, {74, -1, 71, -1, 67, -1, 0, 0},
      {76, -1, 79, -1, 84, -1, 86, 84}, {83, -1, 79, -1, 76, -1, 79, -1},
      {81, -1, 77, -1, 72, -1, 74, 76}, {74, -1, -1, -1, 0, 0, 71, 74},
      {76, 79, 84, -1, 79, -1, 76, -1}, {72, 76, 81, -1, 76, -1, 72, -1},
      {74, 77, 81, -1, 77, -1, 74, -1}, {79, -1, 74, -1, 71, -1, 74, -1},
      {72, -1, 77, -1, 81, -1, 79, 77}, {76, -1, 74, -1, 79, -1, 71, -1},
      {72, -1, -1, -1, 76, -1, 79, -1}, {84, -1, -1, -1, 0, 0, 79, 74},
  };

  Noise hat(5);
  for (int b = 0; b < 16; ++b) {
    double bar_start = b * bar;
    int root = roots[b];
    int third = root + (minor[b] ? 3 : 4);
    int fifth = root + 7;
    // Bass on beats 1 and 3, a fifth on beat 3.
    Pluck(t, bar_start, NoteHz(root - 24), 1.0, 0.30, 0.35);
    Pluck(t, bar_start + 2 * beat, NoteHz(fifth - 24), 1.0, 0.24, 0.35);
    // Arpeggio in eighths.
    const int arp[8] = {root, third, fifth, third + 12, fifth, third, root + 12, third};
    for (int e = 0; e < 8; ++e) {
      Pluck(t, bar_start + e * beat / 2, NoteHz(arp[e]), 0.6, 0.07, 0.18);
    }
    // Melody.
    for (int e = 0; e < 8; ++e) {
      int note = melody[b][e];
      if (note <= 0) {
        continue;
      }
      int length = 1;
      while (e + length < 8 && melody[b][e + length] == -1) {
        ++length;
      }
      double seconds = length * beat / 2;
      Pluck(t, bar_start + e * beat / 2, NoteHz(note), seconds + 0.5, 0.16, 0.25 + 0.2 * length);
    }
    // Soft drums: a low thump on 1 and 3, a tick on every off-beat.
    for (int q = 0; q < 4; ++q) {
      double at = bar_start + q * beat;
      if (q % 2 == 0) {
        Glide(t, at, 110, 45, 0.18, 0.35, 0.0, 0.0, 0.003, 0.1);
      }
      long first = long((at + beat / 2) * kRate);
      for (long i = 0; i < long(0.03 * kRate); ++i) {
        t.Add(first + i, 0.05 * hat.Next() * PortableExp(-double(i) / kRate / 0.008));
      }
    }
  }
  // No offset: the mix averages to zero so the loop joins at the same level.
  double mean = 0.0;
  for (double v : t.s) mean += v;
  mean /= double(t.s.size());
  for (double& v : t.s) v -= mean;
  return t;
}

// The music is dense and its plucks peak well above its average, so reaching its loudness takes
// the limiter; a few rounds of scaling and limiting settle on the loudness under the ceiling.
void MasterMusic(Track& t, double gain) {
  const double rms = FromDb(kMusicRmsDb) / PlayedGain(gain);
  for (int round = 0; round < 12; ++round) {
    double now = Rms(t);
    if (now <= 0.0) return;
    for (double& v : t.s) v *= rms / now;
    if (Peak(t) <= kMusicCeiling) break;
    LimitCircular(t, kMusicCeiling * 0.999);
  }
  if (Peak(t) > kMusicCeiling) Normalise(t, kMusicCeiling);
}

}  // namespace

std::vector<unsigned char> MusicWav() {
  Track t = Music();
  MasterMusic(t, kMusicGain);
  return WavBytes(t);
}

}  // namespace synth
