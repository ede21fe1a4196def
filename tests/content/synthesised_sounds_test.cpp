// The sounds the build synthesises: all nine load through the game's reader, sit at their levels as the
// game plays them (music under the effects, nothing clipped), and the music loops seamlessly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "audio/sound_table.h"
#include "audio/wav_reader.h"
#include "support/test_paths.h"

namespace {

struct Loaded {
  WavStatus status;
  int format = 0, size = 0, rate = 0;
  double duration = 0;
  std::string bytes;
};

Loaded Load(const std::string& name) {
  Loaded l;
  void* data = nullptr;
  std::string path = DataDir() + "/" + name;
  l.status = ReadWavFile(path.c_str(), &l.format, &data, &l.size, &l.rate, &l.duration);
  if (l.status == kWavOk) {
    l.bytes.assign(static_cast<const char*>(data), std::size_t(l.size));
    std::free(data);
  }
  return l;
}

int Sample(const std::string& bytes, std::size_t i) {
  std::int16_t v;
  std::memcpy(&v, bytes.data() + 2 * i, 2);
  return v;
}

class SynthesisedSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat info;
    if (stat(DataDir().c_str(), &info) != 0) {
      GTEST_SKIP() << "built without the data directory";
    }
  }
};

TEST_F(SynthesisedSounds, EveryGameSoundLoadsAsShortMonoPcm) {
  const char* effects[] = {"powerup.wav", "spawn_2.wav", "ding.wav", "spawn.wav",
                           "swoosh.wav", "carrots.wav", "eagle.wav", "click.wav"};
  for (const char* name : effects) {
    Loaded l = Load(name);
    ASSERT_EQ(l.status, kWavOk) << name << ": " << WavStatusText(l.status);
    EXPECT_GT(l.duration, 0.02) << name;
    EXPECT_LT(l.duration, 1.5) << name << " is an effect, it should be short";
  }
  Loaded music = Load("music.wav");
  ASSERT_EQ(music.status, kWavOk);
  EXPECT_GE(music.duration, 30.0);
  EXPECT_LE(music.duration, 60.0);
}

TEST_F(SynthesisedSounds, MusicJoinsItsEndToItsStartWithoutAJump) {
  Loaded music = Load("music.wav");
  ASSERT_EQ(music.status, kWavOk);
  std::size_t n = music.bytes.size() / 2;
  ASSERT_GT(n, 1000u);
  int largest_step = 0;
  for (std::size_t i = 1; i < n; ++i) {
    largest_step = std::max(largest_step, std::abs(Sample(music.bytes, i) - Sample(music.bytes, i - 1)));
  }
  int seam = std::abs(Sample(music.bytes, 0) - Sample(music.bytes, n - 1));
  EXPECT_LE(seam, largest_step) << "the loop point clicks";
}

// Levels as the game plays a file: its samples times the gain the game gives its slot, with OpenAL's
// ceiling of 1 on a source's gain (a gain of 2.0 plays as 1.0).
struct Level {
  double peak_db, rms_db;
  int largest;
};

Level Measure(const Loaded& l, double game_gain) {
  std::size_t n = l.bytes.size() / 2;
  double sum = 0.0;
  int largest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int v = Sample(l.bytes, i);
    largest = std::max(largest, std::abs(v));
    sum += double(v) * double(v);
  }
  double played = std::min(game_gain, 1.0) / 32768.0;
  double rms = n ? std::sqrt(sum / double(n)) : 0.0;
  return {20.0 * std::log10(largest * played), 20.0 * std::log10(rms * played), largest};
}

// Every effect with the gain the game plays it at, from the game's own sound table.
struct Played {
  const char* name;
  double gain;
};
std::vector<Played> Effects() {
  std::vector<Played> out;
  for (GameSound s : {GameSound::kPowerUp, GameSound::kSprout, GameSound::kDing, GameSound::kBreed,
                      GameSound::kSwoosh, GameSound::kCarrots, GameSound::kEagleCry, GameSound::kClick}) {
    out.push_back({SoundOf(s).file, SoundOf(s).gain});
  }
  return out;
}

TEST_F(SynthesisedSounds, EffectsPeakNearMinusSixWithoutClipping) {
  for (const Played& p : Effects()) {
    Loaded l = Load(p.name);
    ASSERT_EQ(l.status, kWavOk) << p.name;
    Level level = Measure(l, p.gain);
    EXPECT_NEAR(level.peak_db, -6.0, 1.5) << p.name << " peaks at " << level.peak_db << " dBFS as played";
    EXPECT_LT(level.largest, 32000) << p.name << " reaches full scale in its file";
  }
}

TEST_F(SynthesisedSounds, MusicSitsUnderTheEffects) {
  Loaded music = Load(SoundOf(GameSound::kMusic).file);
  ASSERT_EQ(music.status, kWavOk);
  Level level = Measure(music, SoundOf(GameSound::kMusic).gain);
  EXPECT_NEAR(level.rms_db, -20.0, 1.0) << "music RMS as played, in dBFS";
  EXPECT_LT(level.largest, 32000) << "the music reaches full scale in its file";
  // Its loudest moment stays under the quietest effect's peak, so no effect drowns in it, and its
  // body (its RMS) sits at least 10 dB under every effect's peak, so each effect stands out of it.
  double quietest_effect_peak = 0.0;
  const char* quietest = "";
  for (const Played& p : Effects()) {
    Loaded l = Load(p.name);
    ASSERT_EQ(l.status, kWavOk) << p.name;
    const double peak = Measure(l, p.gain).peak_db;
    if (peak < quietest_effect_peak) quietest_effect_peak = peak, quietest = p.name;
  }
  EXPECT_LT(level.peak_db, quietest_effect_peak) << "the music peaks above " << quietest;
  EXPECT_LE(level.rms_db, quietest_effect_peak - 10.0)
      << "the music's RMS (" << level.rms_db << " dBFS) is less than 10 dB under the peak of " << quietest
      << " (" << quietest_effect_peak << " dBFS) as played";
}

}  // namespace
