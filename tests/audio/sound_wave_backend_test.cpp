// A real play through OpenAL Soft's file-writing backend: the mix written to disk carries the sound.
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "audio/Sound.h"
#include "support/test_paths.h"
#include "support/wav_fixtures.h"

namespace {

// Loops a tone through AudioEngine while OpenAL Soft writes its mix to a file, then searches that
// file for a loud sample. The configuration must be in place before the first OpenAL call, and the
// slot, context and device are torn down before the mix is read.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(WaveBackend, PlayedToneReachesTheMix) {
  std::string dir = ScratchDir("wave_backend");
  std::string out = dir + "/mix.wav";
  std::string conf = dir + "/alsoft.conf";
  ASSERT_TRUE(WriteTestFile(conf, "[general]\ndrivers = wave\nfrequency = 22050\nchannels = stereo\n"
                                  "sample-type = int16\n[wave]\nfile = " + out + "\n"));
  // This process has not touched OpenAL yet, so the library reads this configuration.
  ASSERT_EQ(setenv("ALSOFT_CONF", conf.c_str(), 1), 0);

  std::string tone = dir + "/tone.wav";
  ASSERT_FALSE(SoxTone(dir, "tone.wav", "-b 16 -c 1").empty());

  ALCdevice* device = alcOpenDevice(nullptr);
  ASSERT_NE(device, nullptr);
  ALCcontext* context = alcCreateContext(device, nullptr);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(alcMakeContextCurrent(context));
  // Looped, so the tone keeps sounding for the whole 400 ms wait.
  AudioEngine.spawn_static(0, tone.c_str(), true, 1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  AudioEngine.slots[0].Destroy();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);

  std::string mix = ReadAll(out);
  // 4000 bytes are 1000 stereo 16-bit frames, about 45 ms at 22050 Hz.
  ASSERT_GT(mix.size(), 44u + 4000u) << "the backend wrote no mix";
  ASSERT_EQ(mix.compare(0, 4, "RIFF"), 0);
  int peak = 0;
  for (std::size_t i = 44; i + 1 < mix.size(); i += 2) {
    // Joins two little-endian bytes into a signed sample. Going through uint8_t stops a negative
    // char from spreading its sign bits: 0x30, 0xF8 gives 0xF830, which is -2000.
    int v = int(std::int16_t(std::uint16_t(std::uint8_t(mix[i])) | (std::uint16_t(std::uint8_t(mix[i + 1])) << 8)));
    peak = std::max(peak, std::abs(v));
  }
  EXPECT_GT(peak, 2000) << "the tone is missing from the mix";
}

}  // namespace
