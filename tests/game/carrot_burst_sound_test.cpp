// The burst's sound played for real through OpenAL Soft, mixed into a WAV file by its file backend.
#include <AL/al.h>
#include <AL/alc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/frame.h"
#include "audio/sound_engine.h"
#include "draw/frame_draws.h"
#include "game/carrot_burst.h"
#include "support/test_paths.h"
#include "support/wav_fixtures.h"
#include "world_fixture.h"

namespace {
// A quarter second of a loud 440 Hz tone, 16-bit mono at 22050 Hz.
std::string ToneWav() {
  const std::uint32_t rate = 22050, frames = rate / 4;
  std::string samples;
  // A quarter of 22050 in whole numbers is 5512 frames, 11024 bytes of samples. The peak of 20000
  // stays inside the 16-bit range, so the cast never overflows.
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto sample = static_cast<std::int16_t>(20000.0 * std::sin(i * 2.0 * M_PI * 440.0 / rate));
    PutLe16(samples, static_cast<std::uint16_t>(sample));
  }
  return Riff(Chunk("fmt ", PcmFormat(1, 1, rate, 16)) + Chunk("data", samples));
}
}  // namespace

TEST_F(WorldTest, BurstSoundIsReallyPlayedInItsSlot) {
  SetPlayHook(nullptr);
  const std::string dir = ScratchDir("world_real_sound");
  const std::string mixed = dir + "/mixed.wav";
  ASSERT_TRUE(WriteTestFile(dir + "/alsoft.conf",
                            "[general]\ndrivers = wave\n[wave]\nfile = " + mixed + "\n"));
  ASSERT_TRUE(WriteTestFile(dir + "/carrots.wav", ToneWav()));
  // OpenAL Soft reads its settings from the file this variable names, so both must be in place
  // before the device is opened, or the mix would go to another backend.
  setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
  ALCdevice* device = alcOpenDevice(nullptr);
  ASSERT_NE(device, nullptr);
  ALCcontext* context = alcCreateContext(device, nullptr);
  ASSERT_NE(context, nullptr);
  alcMakeContextCurrent(context);
  ASSERT_EQ(chdir(dir.c_str()), 0);

  game.run.carrots_eval = 2;
  SpawnCarrotsFX(vector3f(200.0f, 199.0f, 0.0f));
  // At most 100 frames of 0.02 s, two seconds of game time, but run without waiting: little real
  // time passes, so the quarter-second tone is still playing when the source is queried below.
  for (int f = 0; f < 100 && !game.spawn_carrots_fx.empty(); ++f) {
    frame_seconds = 0.02f;
    UpdateCarrotsFX();
    DrawQueued();
  }
  EXPECT_EQ(game.n_carrots, 2);
  const Sound& slot = audio_engine.slots[5];
  ASSERT_NE(slot.source, 0u);
  ALint state = 0;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_PLAYING);
  ALfloat gain = 0.0f;
  alGetSourcef(slot.source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.75f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(audio_engine.slots[i].source, 0u) << "nothing else played, slot " << i;
  }

  // The mixer runs in real time on its own thread; 400 ms lets the whole 250 ms tone reach the
  // file.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // The source goes while its context is still current, and the device is closed before the file
  // is read, so the output is complete.
  audio_engine.slots[5].Destroy();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);

  // The mix holds the tone: some samples far from silence.
  std::FILE* in = std::fopen(mixed.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  std::string bytes;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    bytes.append(chunk, got);
  }
  std::fclose(in);
  ASSERT_GT(bytes.size(), 44u + 4000u);
  int loud = 0;
  // Samples are taken as 16-bit values from byte 44 on; a somewhat longer header would add only a
  // few values, far below the 1000 required.
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    std::int16_t s;
    std::memcpy(&s, bytes.data() + i, 2);
    loud += std::abs(static_cast<int>(s)) > 2000;
  }
  EXPECT_GT(loud, 1000);
}
