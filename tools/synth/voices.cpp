// The synthesiser's voices, the tools that level a track and the WAV file a track becomes.
#include "tools/synth/voices.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/portable_math.h"

namespace synth {

// Turns musical parameters into samples, and finished samples into file bytes. Each voice converts
// its start and length in seconds to sample counts, computes an envelope times a waveform, and
// mixes the result in through Track::Add, so overlapping notes sum and a circular track carries
// tails past its end back to its start. Levelling comes after all voices are mixed, because it
// measures the whole track; WavBytes comes last, since its clamp would flatten anything still
// above 1.
double NoteHz(int midi) { return 440.0 * PortablePow(2.0, (midi - 69) / 12.0); }

void Pluck(Track& t, double start, double hz, double seconds, double amp, double tau) {
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  const double weights[4] = {1.0, 0.45, 0.22, 0.1};
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double attack = std::min(1.0, time / 0.004);
    double v = 0.0;
    // Harmonic h + 1 decays with time constant tau / (h + 1): with tau 0.35 the fourth fades at
    // 0.0875 s, so the tone dulls as it rings.
    for (int h = 0; h < 4; ++h) {
      v += weights[h] * PortableExp(-time * (h + 1) / tau) * PortableSin(2 * kPi * hz * (h + 1) * time);
    }
    t.Add(first + i, amp * attack * v);
  }
}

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
      v += weights[p] * PortableExp(-time * (1 + p) / tau) * PortableSin(2 * kPi * hz * ratios[p] * time);
    }
    t.Add(first + i, amp * attack * v);
  }
}

void Chime(Track& t, double start, double hz, double seconds, double amp) {
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    // The decay scales with the note's length: 0.16 s gives a time constant of 0.072 s, and each
    // note ends near e^-2.2, about 11% of its level.
    double env = std::min(1.0, time / 0.005) * PortableExp(-time / (seconds * 0.45));
    double v = PortableSin(2 * kPi * hz * time) + PortableSin(6 * kPi * hz * time) / 3.0 +
               PortableSin(10 * kPi * hz * time) / 5.0;
    t.Add(first + i, amp * env * v);
  }
}

void Glide(Track& t, double start, double hz0, double hz1, double seconds, double amp,
           double vibrato_hz, double vibrato_depth, double attack, double release) {
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  double phase = 0.0;
  const double glide = PortableLog(hz1 / hz0);  // hz0 * (hz1 / hz0)^k
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double k = time / seconds;
    double hz = hz0 * PortableExp(k * glide) * (1.0 + vibrato_depth * PortableSin(2 * kPi * vibrato_hz * time));
    // The phase is accumulated because the pitch changes every sample; multiplying the current hz
    // by time would bend the pitch wrongly.
    phase += 2 * kPi * hz / kRate;
    // Both attack and release must be above zero, as they are divisors. The second factor brings
    // the tone down to silence at its end.
    double env = std::min(1.0, time / attack) * std::min(1.0, (seconds - time) / release);
    double v = PortableSin(phase) + 0.35 * PortableSin(2 * phase) + 0.15 * PortableSin(3 * phase);
    t.Add(first + i, amp * env * v);
  }
}

void NoiseSweep(Track& t, double start, double seconds, double hz0, double hz1, double amp,
                std::uint32_t seed) {
  Noise noise(seed);
  long first = long(start * kRate);
  long n = long(seconds * kRate);
  double low = 0.0, band = 0.0;
  const double sweep = PortableLog(hz1 / hz0);  // hz0 * (hz1 / hz0)^k
  for (long i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double k = time / seconds;
    double hz = hz0 * PortableExp(k * sweep);
    // Tuning coefficient for the centre frequency: 2600 Hz gives about 0.72.
    double f = 2.0 * PortableSin(kPi * hz / kRate);
    double in = noise.Next();
    // State-variable filter, band-pass output.
    low += f * band;
    double high = in - low - 0.5 * band;
    band += f * high;
    double rise = PortableSin(kPi * k);
    double env = rise * rise;
    t.Add(first + i, amp * env * band);
  }
}

void Normalise(Track& t, double peak) {
  double m = 0.0;
  for (double v : t.s) {
    m = std::max(m, std::fabs(v));
  }
  // Silence has no peak to scale by, and dividing by zero would fill the track with NaN.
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

// Amplitude decibels, hence the 20: -6 dB gives about 0.501.
double FromDb(double db) { return PortablePow(10.0, db / 20.0); }

double PlayedGain(double gain) { return std::min(gain, 1.0); }

std::vector<unsigned char> WavBytes(const Track& t) {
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
  out.reserve(44 + data_bytes);
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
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
    // Scaling by 32767 on both sides keeps -1 and 1 within 16 bits.
    long q = std::lround(c * 32767.0);
    put16(std::uint16_t(std::int16_t(q)));
  }
  return out;
}

}  // namespace synth
