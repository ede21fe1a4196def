// The slot engine on OpenAL Soft's null device (slots restart, stay apart, ignore bad numbers, survive no
// device) and a real play through its file-writing backend (the mix carries the sound, the exit plays the last effect out).
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_engine.h"
#include "support/test_paths.h"
#include "support/wav_fixtures.h"

namespace {

struct Play {
  int slot;
  std::string file;
  bool loop;
  float gain;
};
std::vector<Play> g_plays;
bool g_allow = true;

bool RecordPlay(int slot, const char* file, bool loop, float gain) {
  g_plays.push_back(Play{slot, file, loop, gain});
  return g_allow;
}

class Engine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    device_ = alcOpenDevice(nullptr);
    ASSERT_NE(device_, nullptr) << "ALSOFT_CONF should select the null backend";
    context_ = alcCreateContext(device_, nullptr);
    ASSERT_NE(context_, nullptr);
  }
  static void TearDownTestSuite() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  void SetUp() override {
    ASSERT_TRUE(alcMakeContextCurrent(context_));
    dir_ = ScratchDir(std::string("engine_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    g_plays.clear();
    g_allow = true;
    SetPlayHook(RecordPlay);
  }
  void TearDown() override {
    SetPlayHook(nullptr);
    for (Sound& s : audio_engine.slots) {
      s.Destroy();
    }
  }
  std::string Tone(const char* name, const char* options) {
    EXPECT_FALSE(SoxTone(dir_, name, options).empty());
    return dir_ + "/" + name;
  }
  static ALint State(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }
  static ALCdevice* device_;
  static ALCcontext* context_;
  std::string dir_;
};
ALCdevice* Engine::device_ = nullptr;
ALCcontext* Engine::context_ = nullptr;

TEST_F(Engine, ReplayingASlotRestartsItWhileAnotherSlotPlaysOn) {
  std::string music = Tone("loop.wav", "-b 16 -c 2");
  std::string ding = Tone("ding.wav", "-b 16 -c 1");
  audio_engine.spawn_static(2, music.c_str(), true, 0.5f);
  ALuint music_source = audio_engine.slots[2].source;
  audio_engine.spawn_static(1, music.c_str(), true, 2.0f);
  // Let the mixer run, so slot 1 has moved away from its first sample.
  ALint offset_before = 0;
  for (int i = 0; i < 100 && offset_before == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    alGetSourcei(audio_engine.slots[1].source, AL_SAMPLE_OFFSET, &offset_before);
  }
  ASSERT_GT(offset_before, 0);
  audio_engine.spawn_dynamic(1, ding.c_str(), 0.75f);
  ALuint second = audio_engine.slots[1].source;
  ALint offset_after = -1;
  alGetSourcei(second, AL_SAMPLE_OFFSET, &offset_after);
  EXPECT_LT(offset_after, offset_before) << "the new play starts from the beginning";
  ALint looping = 1;
  alGetSourcei(second, AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_FALSE);
  EXPECT_EQ(State(second), AL_PLAYING);
  EXPECT_EQ(audio_engine.slots[2].source, music_source);
  EXPECT_EQ(State(music_source), AL_PLAYING);
  alGetSourcei(music_source, AL_LOOPING, &looping);
  EXPECT_EQ(looping, AL_TRUE);
  ALfloat gain = 0;
  alGetSourcef(second, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.75f);
  ALint relative = 0;
  alGetSourcei(second, AL_SOURCE_RELATIVE, &relative);
  EXPECT_EQ(relative, AL_TRUE);
  EXPECT_EQ(audio_engine.slots[1].data, nullptr) << "samples are freed once OpenAL has them";
  EXPECT_TRUE(audio_engine.initialized);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Engine, SlotsOutsideZeroToTwentyFourAreIgnored) {
  std::string ding = Tone("ding.wav", "-b 16 -c 1");
  audio_engine.spawn_static(25, ding.c_str(), false, 1.0f);
  audio_engine.spawn_dynamic(-1, ding.c_str(), 1.0f);
  EXPECT_TRUE(g_plays.empty());
  audio_engine.spawn_static(24, ding.c_str(), false, 1.0f);
  ASSERT_EQ(g_plays.size(), 1u);
  EXPECT_NE(audio_engine.slots[24].source, 0u);
}

TEST_F(Engine, HookSeesEveryPlayAndCanKeepTheFileUnread) {
  g_allow = false;
  audio_engine.spawn_dynamic(7, "no-such-file.wav", 0.5f);  // would end the program if read
  ASSERT_EQ(g_plays.size(), 1u);
  EXPECT_EQ(g_plays[0].slot, 7);
  EXPECT_EQ(g_plays[0].file, "no-such-file.wav");
  EXPECT_FALSE(g_plays[0].loop);
  EXPECT_FLOAT_EQ(g_plays[0].gain, 0.5f);
  EXPECT_EQ(audio_engine.slots[7].source, 0u);
}

TEST_F(Engine, PartialFrameIsTrimmedBeforeOpenAL) {
  // 16-bit stereo with 42 data bytes: 10 whole frames and 2 stray bytes.
  std::string samples(42, '\x10');
  std::string wav = Riff(Chunk("fmt ", PcmFormat(1, 2, 8000, 16)) + Chunk("data", samples));
  std::string path = dir_ + "/odd.wav";
  ASSERT_TRUE(WriteTestFile(path, wav));
  alGetError();
  audio_engine.spawn_dynamic(3, path.c_str(), 2.5f);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  ALint bytes = 0;
  alGetBufferi(audio_engine.slots[3].buffer, AL_SIZE, &bytes);
  EXPECT_EQ(bytes, 40);
}

// The source and listener helpers hand their values to OpenAL in argument order.
TEST_F(Engine, SourceAndListenerHelpersReachOpenAL) {
  std::string ding = Tone("ding.wav", "-b 16 -c 1");
  audio_engine.spawn_static(5, ding.c_str(), true, 0.75f);
  Sound& sound = audio_engine.slots[5];
  ASSERT_NE(sound.source, 0u);

  sound.SetProperties(1, 2, 3, 4, 5, 6);
  ALfloat v[6] = {};
  alGetSource3f(sound.source, AL_POSITION, &v[0], &v[1], &v[2]);
  alGetSource3f(sound.source, AL_VELOCITY, &v[3], &v[4], &v[5]);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v[i], float(i + 1)) << i;

  alSourcei(sound.source, AL_SOURCE_RELATIVE, AL_FALSE);
  sound.SetSourceRelative();
  ALint relative = 0;
  alGetSourcei(sound.source, AL_SOURCE_RELATIVE, &relative);
  EXPECT_EQ(relative, AL_TRUE);

  sound.SetGain(0.25f);
  ALfloat gain = 0;
  alGetSourcef(sound.source, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);

  EXPECT_EQ(State(sound.source), AL_PLAYING);
  sound.Pause();
  EXPECT_EQ(State(sound.source), AL_PAUSED);
  sound.Play();
  EXPECT_EQ(State(sound.source), AL_PLAYING);
  sound.Stop();
  EXPECT_EQ(State(sound.source), AL_STOPPED);

  SetListenerPosition(7, 8, 9);
  ALfloat at[3] = {};
  alGetListener3f(AL_POSITION, &at[0], &at[1], &at[2]);
  EXPECT_FLOAT_EQ(at[0], 7);
  EXPECT_FLOAT_EQ(at[1], 8);
  EXPECT_FLOAT_EQ(at[2], 9);
  // At vector, then up vector; both unit length so the library keeps them as given.
  SetListenerOrientation(0, 0, 1, 0, -1, 0);
  ALfloat orientation[6] = {9, 9, 9, 9, 9, 9};
  alGetListenerfv(AL_ORIENTATION, orientation);
  const ALfloat want[6] = {0, 0, 1, 0, -1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(orientation[i], want[i]) << i;
  SetListenerPosition(0, 0, 0);
  SetListenerOrientation(0, 0, -1, 0, 1, 0);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Engine, WithoutAContextPlaysAreHarmless) {
  std::string ding = Tone("ding.wav", "-b 16 -c 1");
  ASSERT_TRUE(alcMakeContextCurrent(nullptr));
  audio_engine.spawn_dynamic(4, ding.c_str(), 1.5f);
  audio_engine.spawn_dynamic(4, ding.c_str(), 1.5f);
  audio_engine.slots[4].Stop();
  EXPECT_EQ(audio_engine.slots[4].source, 0u);
  EXPECT_EQ(audio_engine.slots[4].data, nullptr);
}

}  // namespace

namespace {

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
