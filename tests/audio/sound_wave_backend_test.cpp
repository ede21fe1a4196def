// A real play through OpenAL Soft's file-writing backend: the mix written to disk carries the sound,
// and the game's exit plays its last effect out and closes the device.
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "audio/sound_engine.h"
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

// A configuration that mixes into the 16-bit stereo file `out` at 22050 Hz; its path, or "".
std::string WaveBackendConf(const std::string& dir, const std::string& out) {
  const std::string conf = dir + "/alsoft.conf";
  return WriteTestFile(conf, "[general]\ndrivers = wave\nfrequency = 22050\nchannels = stereo\n"
                             "sample-type = int16\n[wave]\nfile = " + out + "\n")
             ? conf
             : std::string();
}

// The samples of a 16-bit mix, both channels in turn, from its "data" chunk on (the backend's
// header is longer than the plain 44 bytes: read as samples, its bytes would sound loud).
std::vector<int> Samples(const std::string& mix) {
  std::vector<int> v;
  const std::size_t data = mix.find("data", 12);
  if (data == std::string::npos) return v;
  for (std::size_t i = data + 8; i + 1 < mix.size(); i += 2) {
    v.push_back(int(std::int16_t(std::uint16_t(std::uint8_t(mix[i])) | (std::uint16_t(std::uint8_t(mix[i + 1])) << 8))));
  }
  return v;
}

TEST(WaveBackend, PlayedToneReachesTheMix) {
  std::string dir = ScratchDir("wave_backend");
  std::string out = dir + "/mix.wav";
  std::string conf = WaveBackendConf(dir, out);
  ASSERT_FALSE(conf.empty());
  // This process has not touched OpenAL yet, so the library reads this configuration.
  ASSERT_EQ(setenv("ALSOFT_CONF", conf.c_str(), 1), 0);

  std::string tone = dir + "/tone.wav";
  ASSERT_FALSE(SoxTone(dir, "tone.wav", "-b 16 -c 1").empty());

  ALCdevice* device = alcOpenDevice(nullptr);
  ASSERT_NE(device, nullptr);
  ALCcontext* context = alcCreateContext(device, nullptr);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(alcMakeContextCurrent(context));
  audio_engine.spawn_static(0, tone.c_str(), true, 1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  audio_engine.slots[0].Destroy();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);

  std::string mix = ReadAll(out);
  ASSERT_GT(mix.size(), 44u + 4000u) << "the backend wrote no mix";
  ASSERT_EQ(mix.compare(0, 4, "RIFF"), 0);
  int peak = 0;
  for (const int v : Samples(mix)) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 2000) << "the tone is missing from the mix";
}

// The quit button's click starts in the frame that ends the game: the exit lets it play out whole,
// closes the device (OpenAL Soft says nothing of a device left open) and keeps the exit status.
TEST(WaveBackend, ExitPlaysTheLastEffectOutAndClosesTheDevice) {
  std::string dir = ScratchDir("wave_backend_exit");
  std::string out = dir + "/mix.wav";
  std::string conf = WaveBackendConf(dir, out);
  ASSERT_FALSE(conf.empty());
  ASSERT_FALSE(SoxTone(dir, "click.wav", "-b 16 -c 1").empty());  // 50 ms
  const std::string err = dir + "/stderr.txt";
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    if (!freopen(err.c_str(), "w", stderr)) _exit(90);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_LOGLEVEL");  // OpenAL Soft's own errors on standard error, as for a player
    if (chdir(dir.c_str()) != 0) _exit(91);
    OpenSoundDevice();
    audio_engine.spawn_dynamic(7, "click.wav", 0.5f);
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(err).find("AL lib"), std::string::npos) << ReadAll(err);

  // The click's loud samples span its whole 50 ms in the mix (22050 frames a second, stereo).
  const std::string mix = ReadAll(out);
  ASSERT_GT(mix.size(), 44u);
  const std::vector<int> samples = Samples(mix);
  long first = -1, last = -1;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > 1000) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
    }
  }
  ASSERT_GE(first, 0) << "the click is missing from the mix";
  const double heard = static_cast<double>(last - first) / 2.0 / 22050.0;
  EXPECT_GT(heard, 0.045) << "the click was cut after " << heard << " s";
}

}  // namespace
