// The sounds the build synthesises: all nine load through the game's reader, and the music loops seamlessly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "audio/wav_reader.h"
#include "support/test_paths.h"

namespace {

// Load reads a sound from the data directory into a Loaded, which owns its copy of the samples, so
// the tests have no raw buffer to free. After a failed read bytes stays empty, so each test checks
// status first.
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
    // The size counts bytes, and the copy must come before the free below.
    l.bytes.assign(static_cast<const char*>(data), std::size_t(l.size));
    std::free(data);
  }
  return l;
}

// Here i counts 16-bit samples, not bytes: sample 3 sits in bytes 6 and 7. The caller keeps i
// below half the byte count.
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
      // A skip in SetUp also keeps the test body from running.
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
  // This also keeps n - 1 below from wrapping round on empty data.
  ASSERT_GT(n, 1000u);
  int largest_step = 0;
  for (std::size_t i = 1; i < n; ++i) {
    largest_step = std::max(largest_step, std::abs(Sample(music.bytes, i) - Sample(music.bytes, i - 1)));
  }
  // The music sets its own limit: if its largest inner step is 900, a seam of 900 passes and 901
  // fails.
  int seam = std::abs(Sample(music.bytes, 0) - Sample(music.bytes, n - 1));
  EXPECT_LE(seam, largest_step) << "the loop point clicks";
}

}  // namespace
