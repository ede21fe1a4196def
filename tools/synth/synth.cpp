// The game's sounds and music, synthesised deterministically as 16-bit mono PCM WAV files.
//
// Usage: tarrowby_synth OUTPUT_DIR
// Every sound is built from a few plucked, bell and noise voices in one key (C major), so the
// effects sound like one family. The music is rendered into a circular buffer: note tails that run
// past the end continue at the start, so the loop has no seam.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

const int kRate = 22050;
const double kPi = 3.14159265358979323846;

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

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Plucked string: a few harmonics, the higher ones dying faster.
void Pluck(Track& t, double start, double hz, double seconds, double amp, double tau) {
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  const double weights[4] = {1.0, 0.45, 0.22, 0.1};
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double attack = std::min(1.0, time / 0.004);
    double v = 0.0;
    for (int h = 0; h < 4; ++h) {
      v += weights[h] * std::exp(-time * (h + 1) / tau) * std::sin(2 * kPi * hz * (h + 1) * time);
    }
    t.Add(first + i, amp * attack * v);
  }
}

// Bell: inharmonic partials with long decays.
void Bell(Track& t, double start, double hz, double seconds, double amp, double tau) {
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  const double ratios[3] = {1.0, 2.76, 5.4};
  const double weights[3] = {1.0, 0.35, 0.12};
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double attack = std::min(1.0, time / 0.002);
    double v = 0.0;
    for (int p = 0; p < 3; ++p) {
      v += weights[p] * std::exp(-time * (1 + p) / tau) * std::sin(2 * kPi * hz * ratios[p] * time);
    }
    t.Add(first + i, amp * attack * v);
  }
}

// Soft square-ish tone (odd harmonics) with a short decay, for the power-up figure.
void Chime(Track& t, double start, double hz, double seconds, double amp) {
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double env = std::min(1.0, time / 0.005) * std::exp(-time / (seconds * 0.45));
    double v = std::sin(2 * kPi * hz * time) + std::sin(6 * kPi * hz * time) / 3.0 +
               std::sin(10 * kPi * hz * time) / 5.0;
    t.Add(first + i, amp * env * v);
  }
}

// A tone whose pitch glides exponentially from hz0 to hz1, with optional vibrato.
void Glide(Track& t, double start, double hz0, double hz1, double seconds, double amp,
           double vibrato_hz, double vibrato_depth, double attack, double release) {
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  double phase = 0.0;
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double k = time / seconds;
    double hz = hz0 * std::pow(hz1 / hz0, k) * (1.0 + vibrato_depth * std::sin(2 * kPi * vibrato_hz * time));
    phase += 2 * kPi * hz / kRate;
    double env = std::min(1.0, time / attack) * std::min(1.0, (seconds - time) / release);
    double v = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
    t.Add(first + i, amp * env * v);
  }
}

// Band-passed noise whose centre sweeps from hz0 to hz1, shaped by a smooth rise and fall.
void NoiseSweep(Track& t, double start, double seconds, double hz0, double hz1, double amp,
                std::uint32_t seed) {
  Noise noise(seed);
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  double low = 0.0, band = 0.0;
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double k = time / seconds;
    double hz = hz0 * std::pow(hz1 / hz0, k);
    double f = 2.0 * std::sin(kPi * hz / kRate);
    double in = noise.Next();
    // State-variable filter, band-pass output.
    low += f * band;
    double high = in - low - 0.5 * band;
    band += f * high;
    double env = std::pow(std::sin(kPi * k), 2.0);
    t.Add(first + i, amp * env * band);
  }
}

void Normalise(Track& t, double peak) {
  double m = 0.0;
  for (double v : t.s) {
    m = std::max(m, std::fabs(v));
  }
  if (m <= 0.0) {
    return;
  }
  for (double& v : t.s) {
    v *= peak / m;
  }
}

double Peak(const Track& t) {
  double m = 0.0;
  for (double v : t.s) m = std::max(m, std::fabs(v));
  return m;
}

double Rms(const Track& t) {
  double sum = 0.0;
  for (double v : t.s) sum += v * v;
  return t.s.empty() ? 0.0 : std::sqrt(sum / double(t.s.size()));
}

double FromDb(double db) { return std::pow(10.0, db / 20.0); }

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

bool WriteWav(const std::string& path, const Track& t) {
  std::vector<unsigned char> out;
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&out](std::uint16_t v) {
    out.push_back((unsigned char)(v & 0xFF));
    out.push_back((unsigned char)(v >> 8));
  };
  auto tag = [&out](const char* id) { out.insert(out.end(), id, id + 4); };
  std::uint32_t data_bytes = std::uint32_t(t.s.size() * 2);
  tag("RIFF");
  put32(36 + data_bytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);            // linear PCM
  put16(1);            // mono
  put32(kRate);
  put32(kRate * 2);    // bytes per second
  put16(2);            // bytes per frame
  put16(16);           // bits per sample
  tag("data");
  put32(data_bytes);
  for (double v : t.s) {
    double c = std::max(-1.0, std::min(1.0, v));
    long q = std::lround(c * 32767.0);
    put16(std::uint16_t(std::int16_t(q)));
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "tarrowby_synth: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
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
    t.s[i] = 0.5 * high * std::exp(-time / 0.003) + 0.6 * std::sin(2 * kPi * 2200 * time) * std::exp(-time / 0.004);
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
        t.Add(first + i, 0.05 * hat.Next() * std::exp(-double(i) / kRate / 0.008));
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

// Levels as the game plays them: each file's level times the gain the game gives its slot, with
// OpenAL's ceiling of 1 on a source's gain (the power-up's 2.0 plays at 1.0). The music sits well
// under the effects: about -20 dBFS RMS at its gain, its loudest moments 3 dB under the effects'
// peaks, while every effect peaks near -6 dBFS. No file reaches full scale.
const double kMusicRmsDb = -20.0;
const double kEffectPeakDb = -6.0;
const double kCeiling = 0.891;       // -1 dBFS: the loudest sample any file holds
const double kMusicCeiling = 0.708;  // -3 dBFS in the file, -9 dBFS as played

double PlayedGain(double gain) { return std::min(gain, 1.0); }

void MasterEffect(Track& t, double gain) {
  Normalise(t, std::min(kCeiling, FromDb(kEffectPeakDb) / PlayedGain(gain)));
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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarrowby_synth OUTPUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  struct Item {
    const char* name;
    Track (*make)();
    double gain;  // the gain the game plays this file at
    void (*master)(Track&, double);
  };
  const Item items[] = {{"music.wav", Music, 0.5, MasterMusic},
                        {"powerup.wav", Powerup, 2.0, MasterEffect},
                        {"spawn_2.wav", Spawn2, 0.75, MasterEffect},
                        {"ding.wav", Ding, 0.75, MasterEffect},
                        {"spawn.wav", Spawn, 2.5, MasterEffect},
                        {"swoosh.wav", Swoosh, 1.5, MasterEffect},
                        {"carrots.wav", Carrots, 0.75, MasterEffect},
                        {"eagle.wav", Eagle, 1.5, MasterEffect},
                        {"click.wav", Click, 0.5, MasterEffect}};
  for (const Item& item : items) {
    Track t = item.make();
    item.master(t, item.gain);
    if (!WriteWav(dir + "/" + item.name, t)) {
      return 1;
    }
  }
  return 0;
}
