// The carrot burst: launch timing, the flight to the counter, the credit, long frames; the flying
// carrots on screen, and its sound played for real through OpenAL Soft's file-writing backend.
#include <AL/al.h>
#include <AL/alc.h>
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "app/frame.h"
#include "assets/texture_tables.h"
#include "audio/sound_engine.h"
#include "draw/gl_state.h"
#include "draw/frame_draws.h"
#include "game/carrot_burst.h"
#include "math/random.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_paths.h"
#include "support/test_textures.h"
#include "support/wav_fixtures.h"
#include "world_fixture.h"

namespace {
const vector3f kOrigin(200.0f, 199.0f, 0.0f);

// Runs frames of dt until the burst list is empty; returns the time taken (or a negative value
// when it did not finish within the limit).
float RunBursts(float dt, float limit = 10.0f) {
  float t = 0.0f;
  while (!game.spawn_carrots_fx.empty()) {
    if (t > limit) {
      return -1.0f;
    }
    frame_seconds = dt;
    UpdateCarrotsFX();
    DrawQueued();
    t += dt;
  }
  return t;
}
}  // namespace

TEST_F(WorldTest, BurstLaunchesOnTheTimerAndCreditsWhenTheLastCarrotArrives) {
  game.run.carrots_eval = 3;  // eval level 2
  SpawnCarrotsFX(kOrigin);
  ASSERT_EQ(game.spawn_carrots_fx.size(), 1u);
  SpawnCarrotFX& burst = game.spawn_carrots_fx.front();

  // Frames of 0.02 s: the first carrot leaves in the first frame, the next ones in the first
  // frame after more than 0.05 s has gathered: frames 1, 4 and 7.
  const size_t launched_after[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
  for (size_t f = 0; f < 10; ++f) {
    frame_seconds = 0.02f;
    UpdateCarrotsFX();
    DrawQueued();
    EXPECT_EQ(burst.particles.size(), launched_after[f]) << "frame " << f + 1;
  }
  for (const SpawnCarrotFX::CarrotParticle& p : burst.particles) {
    EXPECT_TRUE(p.alive);
  }
  EXPECT_EQ(game.n_carrots, 0);

  float t = 0.2f;
  while (!burst.finished && t < 5.0f) {
    frame_seconds = 0.02f;
    UpdateCarrotsFX();
    DrawQueued();
    t += 0.02f;
    if (!burst.finished) {
      EXPECT_EQ(game.n_carrots, 0);
    }
  }
  ASSERT_TRUE(burst.finished);
  // About 228 units at 400 per second for the last one, launched 0.12 s after the first.
  EXPECT_GT(t, 0.5f);
  EXPECT_LT(t, 0.85f);
  EXPECT_EQ(game.n_carrots, 3);
  for (const SpawnCarrotFX::CarrotParticle& p : burst.particles) {
    EXPECT_FALSE(p.alive);
  }
  const std::vector<RecordedPlay> sound = PlaysOf("carrots.wav");
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].slot, 5);
  EXPECT_FLOAT_EQ(sound[0].gain, 0.75f);

  // The next pass drops it and credits nothing more.
  frame_seconds = 0.02f;
  UpdateCarrotsFX();
    DrawQueued();
  EXPECT_TRUE(game.spawn_carrots_fx.empty());
  EXPECT_EQ(game.n_carrots, 3);
  EXPECT_EQ(recorded_plays.size(), 1u);
}

TEST_F(WorldTest, BurstWaitsForMoreThanTheLaunchGap) {
  // Frames of exactly 0.05 s: the gap must be exceeded, so every second frame launches.
  game.run.carrots_eval = 3;
  SpawnCarrotsFX(kOrigin);
  const size_t launched_after[] = {1, 1, 2, 2, 3, 3};
  for (size_t f = 0; f < 6; ++f) {
    frame_seconds = 0.05f;
    UpdateCarrotsFX();
    DrawQueued();
    EXPECT_EQ(game.spawn_carrots_fx.front().particles.size(), launched_after[f]) << "frame " << f + 1;
  }
}

TEST_F(WorldTest, BurstCreditFollowsTheEvalLevelAtArrival) {
  struct Case {
    int at_launch;
    int at_arrival;
  };
  for (Case c : {Case{3, 1}, Case{1, 3}, Case{2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.at_launch << " -> " << c.at_arrival);
    game.n_carrots = 0;
    game.run.carrots_eval = c.at_launch;
    SpawnCarrotsFX(kOrigin);
    for (int f = 0; f < 12; ++f) {
      frame_seconds = 0.02f;
      UpdateCarrotsFX();
    DrawQueued();
    }
    EXPECT_EQ(game.spawn_carrots_fx.front().particles.size(), static_cast<size_t>(c.at_launch));
    game.run.carrots_eval = c.at_arrival;
    ASSERT_GT(RunBursts(0.02f), 0.0f);
    EXPECT_EQ(game.n_carrots, c.at_arrival);
  }
}

TEST_F(WorldTest, ResetDuringTheFlightCreditsNothing) {
  game.run.carrots_eval = 3;
  SpawnCarrotsFX(kOrigin);
  SpawnCarrotsFX(vector3f(400.0f, 199.0f, 0.0f));
  for (int f = 0; f < 15; ++f) {
    frame_seconds = 0.02f;
    UpdateCarrotsFX();
    DrawQueued();
  }
  ResetCarrotsFX();
  EXPECT_TRUE(game.spawn_carrots_fx.empty());
  for (int f = 0; f < 100; ++f) {
    frame_seconds = 0.02f;
    UpdateCarrotsFX();
    DrawQueued();
  }
  EXPECT_EQ(game.n_carrots, 0);
  EXPECT_TRUE(recorded_plays.empty());
}

TEST_F(WorldTest, BurstCompletesAtEveryFrameLength) {
  game.run.carrots_eval = 3;
  for (float dt : {0.1f, 0.09f, 0.07f, 0.05f, 0.033f, 0.016f, 0.001f}) {
    for (vector3f origin : {kOrigin, vector3f(472.0f, 199.0f, 0.0f), vector3f(40.0f, 199.0f, 0.0f)}) {
      SCOPED_TRACE(testing::Message() << dt << " from " << origin.x);
      game.n_carrots = 0;
      recorded_plays.clear();
      SpawnCarrotsFX(origin);
      const float t = RunBursts(dt);
      EXPECT_GT(t, 0.0f) << "the burst never finished";
      EXPECT_LT(t, 2.0f);
      EXPECT_EQ(game.n_carrots, 3);
      EXPECT_EQ(PlaysOf("carrots.wav").size(), 1u);
    }
  }
}

// The flight's step is the plain 400 units a second, (direction x frame time) x 400, also when it
// carries the carrot a little past the counter, where the next frame's arrival test still finds
// it. Only a step that would land it 5 units or more beyond the counter stops on the counter.
TEST_F(WorldTest, FlyingCarrotStopsOnTheCounterOnlyWhenItWouldOvershootTheArrival) {
  struct Case {
    vector3f from;
    float dt;
    bool stops;
  };
  for (Case c : {Case{{59.0f, 26.0f, 0.0f}, 0.03f, false},   // 12 units: lands 4 beyond
                 Case{{59.0f, 26.0f, 0.0f}, 0.05f, true},    // 20 units: would land 12 beyond
                 Case{{63.0f, 31.0f, 0.0f}, 1.0f / 60.0f, false},
                 Case{{200.0f, 199.0f, 0.0f}, 1.0f / 60.0f, false},
                 Case{{200.0f, 199.0f, 0.0f}, 0.0137f, false},
                 Case{{137.0f, 91.0f, 0.0f}, 0.0731f, false},
                 Case{{60.0f, 30.0f, 0.0f}, 0.1f, true}}) {
    SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << " at " << c.dt);
    SpawnCarrotFX::CarrotParticle p;
    p.position = c.from;
    frame_seconds = c.dt;
    vector3f d = vector3f(51.0f, 26.0f, 0.0f) - c.from;
    d.normalize();
    const vector3f expected = c.stops ? vector3f(51.0f, 26.0f, 0.0f) : c.from + d * c.dt * 400.0f;
    p.Simulate();
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.position.x, expected.x);
    EXPECT_EQ(p.position.y, expected.y);
  }
}

TEST_F(WorldTest, FlyingCarrotFadesAsItClosesIn) {
  struct Case {
    float distance;
    float alpha;
  };
  for (Case c : {Case{100.0f, 0.95f}, Case{50.0f, 0.9f}, Case{10.0f, 0.5f}, Case{5.0f, 0.0f}}) {
    SCOPED_TRACE(c.distance);
    SpawnCarrotFX::CarrotParticle p;
    p.position = vector3f(51.0f + c.distance, 26.0f, 0.0f);
    frame_seconds = 0.001f;
    const float angle = p.angle;
    p.Simulate();
    EXPECT_NEAR(p.angle, angle + p.spin * 0.001f, 1e-3f);
    EXPECT_NEAR(p.alpha, c.alpha, 1e-4f);
    EXPECT_EQ(p.alive, c.distance >= 5.0f);
    EXPECT_NEAR(p.position.x, 51.0f + c.distance - 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(p.position.y, 26.0f);
  }
}

TEST_F(WorldTest, ParticleAndLaunchDrawTheirRandomValuesInOrder) {
  for (unsigned seed : {5u, 6u, 1000u}) {
    SCOPED_TRACE(seed);
    SeedStream(game.run.random, seed);
    const float spin = rand_intvf(game.run.random, 12.0f, 180.0f, 1.0f);
    const float angle = static_cast<float>(RandomBelow(game.run.random, 360));
    const bool ccw = (RandomBelow(game.run.random, 2)) != 0;
    const float dx = rand_intvf(game.run.random, -20.0f, 20.0f, 10.0f);
    const float dy = rand_intvf(game.run.random, -20.0f, 20.0f, 10.0f);

    SeedStream(game.run.random, seed);
    game.run.carrots_eval = 1;
    ResetCarrotsFX();
    SpawnCarrotsFX(kOrigin);
    frame_seconds = 0.0f;
    UpdateCarrotsFX();
    DrawQueued();
    const SpawnCarrotFX::CarrotParticle& p = game.spawn_carrots_fx.front().particles.front();
    EXPECT_EQ(p.spin, spin);
    EXPECT_EQ(p.angle, angle);
    EXPECT_EQ(p.counterclockwise, ccw);
    // With no time passed the carrot still stands where it was launched.
    EXPECT_FLOAT_EQ(p.position.x, kOrigin.x + dx);
    EXPECT_FLOAT_EQ(p.position.y, kOrigin.y + dy);
  }
}

TEST_F(WorldTest, FlyingCarrotsAreDrawnAndFadeOutAtTheCounter) {
  carrot_pattern = RedBlueTexture();
  game.run.carrots_eval = 1;
  SpawnCarrotsFX(vector3f(300.0f, 300.0f, 0.0f));
  BeginGameFrame();
  frame_seconds = 0.0f;
  UpdateCarrotsFX();
    DrawQueued();
  const vector3f at = game.spawn_carrots_fx.front().particles.front().position;
  EXPECT_NE(At(static_cast<int>(at.x), static_cast<int>(at.y)), kBlack);
  // Colour is back to opaque white and blending is off afterwards.
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  // Nearly home it is almost transparent.
  game.spawn_carrots_fx.front().particles.front().position = vector3f(51.0f, 31.5f, 0.0f);
  BeginGameFrame();
  frame_seconds = 0.0f;
  UpdateCarrotsFX();
    DrawQueued();
  const TestPixel p = ReadTestPixel(51, 31);
  EXPECT_LT(static_cast<int>(p.r) + p.b, 40);
}

TEST_F(WorldTest, FlyingCarrotIsTwentyFourUnitsWideAndTurnsItsOwnWay) {
  carrot_pattern = RedBlueTexture();
  frame_seconds = 0.0f;  // no flight, no turning: the picture as placed
  struct Case {
    float angle;
    bool counterclockwise;
    Colour top, bottom, left, right;
  };
  // The quad carries the picture's right (blue) half on its left.
  const Case cases[] = {
      {0.0f, true, kOther, kOther, kBlue, kRed},
      {90.0f, true, kRed, kBlue, kOther, kOther},
      {90.0f, false, kBlue, kRed, kOther, kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << (c.counterclockwise ? " ccw" : " cw"));
    SpawnCarrotFX::CarrotParticle p;
    p.position = vector3f(300.0f, 300.0f, 0.0f);
    p.angle = c.angle;
    p.counterclockwise = c.counterclockwise;
    BeginGameFrame();
    DrawSprite(p.ToSprite());
    if (c.top != kOther) {
      EXPECT_EQ(At(300, 309), c.top);
      EXPECT_EQ(At(300, 290), c.bottom);
    } else {
      EXPECT_EQ(At(291, 300), c.left);
      EXPECT_EQ(At(308, 300), c.right);
      // Columns and rows 288 to 311.
      EXPECT_NE(At(288, 300), kBlack);
      EXPECT_NE(At(311, 300), kBlack);
      EXPECT_NE(At(300, 288), kBlack);
      EXPECT_NE(At(300, 311), kBlack);
      EXPECT_EQ(At(287, 300), kBlack);
      EXPECT_EQ(At(312, 300), kBlack);
      EXPECT_EQ(At(300, 287), kBlack);
      EXPECT_EQ(At(300, 312), kBlack);
    }
  }
}

namespace {
// A quarter second of a loud 440 Hz tone, 16-bit mono at 22050 Hz.
std::string ToneWav() {
  const std::uint32_t rate = 22050, frames = rate / 4;
  std::string samples;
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
  setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
  ALCdevice* device = alcOpenDevice(nullptr);
  ASSERT_NE(device, nullptr);
  ALCcontext* context = alcCreateContext(device, nullptr);
  ASSERT_NE(context, nullptr);
  alcMakeContextCurrent(context);
  ASSERT_EQ(chdir(dir.c_str()), 0);

  game.run.carrots_eval = 2;
  SpawnCarrotsFX(vector3f(200.0f, 199.0f, 0.0f));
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

  std::this_thread::sleep_for(std::chrono::milliseconds(400));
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
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    std::int16_t s;
    std::memcpy(&s, bytes.data() + i, 2);
    loud += std::abs(static_cast<int>(s)) > 2000;
  }
  EXPECT_GT(loud, 1000);
}
