// The particle emitter: phases and bursts, its random draws, the limit, removal, colours, turning.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "draw/gl_state.h"
#include "fx/effect.h"
#include "fx/particle_emitter.h"
#include "math/random.h"
#include "fx_test_scene.h"

namespace {

// A seed after which the second draw of a burst (the one that picks the particle count) gives
// a percentage for which wanted(percent) holds; the first such seed from first_seed on.
template <typename Pred>
unsigned int SeedForCountDraw(Pred wanted, unsigned int first_seed = 1) {
  for (unsigned int seed = first_seed;; ++seed) {
    SeedStream(effects_random, seed);
    NextRandom(effects_random);
    if (wanted(RandomBelow(effects_random, 101))) {
      return seed;
    }
  }
}

TestPixel Centre() { return ReadTestPixel(256, 256); }

}  // namespace

TEST(ParticleEmitter, DefaultsAndNeverLoaded) {
  SetUpEffectScene();
  KelvaneParticlesFX e;
  EXPECT_EQ(e.loop, 1);
  EXPECT_EQ(e.particles_limit, 999);
  EXPECT_FLOAT_EQ(e.spawn_interval, 0.02f);
  EXPECT_FLOAT_EQ(e.spawn_time_min, 0.02f);
  EXPECT_FLOAT_EQ(e.spawn_time_max, 0.02f);
  EXPECT_EQ(e.spawn_count, 1);
  EXPECT_EQ(e.spawn_particles_min, 1);
  EXPECT_EQ(e.spawn_particles_max, 1);
  EXPECT_FLOAT_EQ(e.scale_min, 1.0f);
  EXPECT_FLOAT_EQ(e.scale_max, 1.0f);
  EXPECT_FLOAT_EQ(e.color_start_min.y, 255.0f);
  EXPECT_FLOAT_EQ(e.color_end_max.z, 255.0f);
  EXPECT_EQ(e.billboarding, 3);
  EXPECT_FALSE(e.enabled);
  EXPECT_TRUE(e.first_spawn);
  for (int i = 0; i < 5; ++i) {
    e.render(256, 256, 0, 0.5f, 0.25f);
  }
  EXPECT_EQ(e.spawn_timer, 0.0f);
  EXPECT_EQ(e.elapsed, 0.0f);
  EXPECT_EQ(e.emission_time, 0.0f);
  EXPECT_TRUE(e.particles.empty());
}

// Delay 1 s in 0.25 s frames: nothing until the fourth frame, which bursts, moves the new
// particle once and takes 0.25 s of its life before drawing it.
TEST(ParticleEmitter, FirstBurstComesInTheFrameTheDelayEnds) {
  SetUpEffectScene();
  KelvaneParticlesFX e = TestEmitter();
  e.time_delay = 1.0f;
  e.time_step = 1.0f;
  e.spawn_direction_min = e.spawn_direction_max = {0, 1, 0};
  e.speed_min = e.speed_max = 10.0f;
  for (int frame = 1; frame <= 3; ++frame) {
    e.render(256, 256, 0, 0.5f, 0.25f);
    EXPECT_TRUE(e.particles.empty()) << "frame " << frame;
    EXPECT_EQ(e.emission_time, 0.0f);
  }
  EXPECT_EQ(Centre().r, 0);
  e.render(256, 256, 0, 0.5f, 0.25f);
  ASSERT_EQ(e.particles.size(), 1u);
  const KelvaneParticlesFX::Particle& p = e.particles.front();
  EXPECT_FLOAT_EQ(p.lifetime, 10.0f);
  EXPECT_FLOAT_EQ(p.life, 9.75f);
  EXPECT_FLOAT_EQ(p.position.x, 256.0f);
  EXPECT_FLOAT_EQ(p.position.y, 256.0f + 10.0f * 0.25f);
  EXPECT_FALSE(e.first_spawn);
  EXPECT_GT(Centre().r, 200);
  // Moving the effect leaves the particle where it was born.
  e.render(100, 100, 0, 0.5f, 0.0f);
  EXPECT_FLOAT_EQ(e.particles.front().position.x, 256.0f);
}

// Emission ends once emission_time passes time_step, unless the emitter loops.
TEST(ParticleEmitter, TimeStepZeroNeverBurstsUnlessLooping) {
  SetUpEffectScene();
  struct Case {
    float time_step;
    int loop;
    size_t after_ten_frames;
  } cases[] = {{0.0f, 0, 0}, {0.0f, 1, 10}, {0.5f, 0, 2}};
  for (const Case& c : cases) {
    KelvaneParticlesFX e = TestEmitter();
    e.time_step = c.time_step;
    e.loop = c.loop;
    e.spawn_time_min = e.spawn_time_max = 0.25f;
    for (int i = 0; i < 10; ++i) {
      e.render(256, 256, 0, 0.5f, 0.25f);
    }
    EXPECT_EQ(e.particles.size(), c.after_ten_frames) << "time_step " << c.time_step << " loop " << c.loop;
  }
}

// The count is truncated: limits 3 and 3 give 2 for the draws at which the interpolation comes
// out at 2.9999998; limits 1 and 2 give 2 only for the draw 100.
const std::vector<int> kDrawsGivingTwoOfThree = {44, 51, 58, 69, 76, 80, 83, 87, 90, 94, 98};
bool GivesTwoOfThree(int r) {
  return std::find(kDrawsGivingTwoOfThree.begin(), kDrawsGivingTwoOfThree.end(), r) !=
         kDrawsGivingTwoOfThree.end();
}
bool GivesThreeOfThree(int r) { return !GivesTwoOfThree(r); }

TEST(ParticleEmitter, SpawnCountIsTruncated) {
  SetUpEffectScene();
  struct Case {
    int min, max;
    bool (*pick)(int);
    int expected;
  } cases[] = {
      {3, 3, GivesTwoOfThree, 2},
      {3, 3, GivesThreeOfThree, 3},
      {1, 2, [](int r) { return r == 100; }, 2},
      {1, 2, [](int r) { return r != 100; }, 1},
      {0, 0, [](int) { return true; }, 1},
      {-5, -1, [](int) { return true; }, 1},
  };
  for (const Case& c : cases) {
    for (int repeat = 0; repeat < 3; ++repeat) {
      KelvaneParticlesFX e = TestEmitter();
      e.spawn_particles_min = c.min;
      e.spawn_particles_max = c.max;
      SeedStream(effects_random, SeedForCountDraw(c.pick, 1u + 1000u * repeat));
      e.render(256, 256, 0, 0.5f, 0.0f);
      EXPECT_EQ(e.spawn_count, c.expected) << c.min << ".." << c.max;
      EXPECT_EQ(e.particles.size(), static_cast<size_t>(c.expected));
    }
  }
}

// A burst of 1500, as a file may ask, is made whole: the limit only stops counts that would stall
// the game.
TEST(ParticleEmitter, ALargeValidBurstIsMadeWhole) {
  SetUpEffectScene();
  KelvaneParticlesFX e = TestEmitter();
  e.particles_limit = 2000;
  e.spawn_particles_min = e.spawn_particles_max = 1500;
  e.render(256, 256, 0, 0.5f, 0.0f);
  EXPECT_EQ(e.spawn_count, 1500);
  EXPECT_EQ(e.particles.size(), 1500u);
}

// A file asking for two thousand million particles a burst gets kMaxBurstParticles, with their
// draws and no more: 2 for the burst, then 16 for each particle.
TEST(ParticleEmitter, HugeBurstIsCapped) {
  SetUpEffectScene();
  KelvaneParticlesFX e = TestEmitter();
  e.particles_limit = 2000000000;
  e.spawn_particles_min = e.spawn_particles_max = 2000000000;
  SeedStream(effects_random, 3);
  for (int k = 0; k < 2 + 16 * kMaxBurstParticles; ++k) {
    NextRandom(effects_random);
  }
  const int next = NextRandom(effects_random);
  SeedStream(effects_random, 3);
  e.render(256, 256, 0, 0.5f, 0.0f);
  EXPECT_EQ(e.spawn_count, kMaxBurstParticles);
  EXPECT_EQ(e.particles.size(), static_cast<size_t>(kMaxBurstParticles));
  EXPECT_EQ(NextRandom(effects_random), next);
}

// With every range 0..100 each drawn value is its percentage, so the fields show the order.
TEST(ParticleEmitter, SixteenDrawsInTheirOrder) {
  KelvaneParticlesFX e;
  e.spawn_position_min = e.spawn_direction_min = e.color_start_min = e.color_end_min = {0, 0, 0};
  e.spawn_position_max = e.spawn_direction_max = e.color_start_max = e.color_end_max = {100, 100, 100};
  e.rotation_max = e.speed_max = e.timelife_max = e.scale_max = 100.0f;
  e.scale_min = 0.0f;
  e.origin = {10, 20, 30};
  e.spawn_count = 2;
  SeedStream(effects_random, 77);
  float r[2][16];
  for (auto& particle_draws : r) {
    for (float& v : particle_draws) {
      v = static_cast<float>(RandomBelow(effects_random, 101));
    }
  }
  SeedStream(effects_random, 77);
  e.spawn_particle(1.5f);
  ASSERT_EQ(e.particles.size(), 2u);
  int i = 0;
  for (const KelvaneParticlesFX::Particle& p : e.particles) {
    const float* d = r[i++];
    EXPECT_FLOAT_EQ(p.position.x, 2 * (d[0] * 1.5f) + 10);
    EXPECT_FLOAT_EQ(p.position.y, 2 * (d[1] * 1.5f) + 20);
    EXPECT_FLOAT_EQ(p.position.z, 2 * (d[2] * 1.5f) + 30);
    EXPECT_FLOAT_EQ(p.rotation, d[3]);
    float len = std::sqrt(d[4] * d[4] + d[5] * d[5] + d[6] * d[6]);
    float speed = d[7] * 1.5f;
    EXPECT_FLOAT_EQ(p.speed, speed);
    EXPECT_NEAR(p.velocity.x, d[4] / len * speed, 1e-3);
    EXPECT_NEAR(p.velocity.y, d[5] / len * speed, 1e-3);
    EXPECT_NEAR(p.velocity.z, d[6] / len * speed, 1e-3);
    EXPECT_FLOAT_EQ(p.lifetime, d[8]);
    EXPECT_FLOAT_EQ(p.life, d[8]);
    EXPECT_FLOAT_EQ(p.size, d[9] * 1.5f);
    EXPECT_FLOAT_EQ(p.color_start.x, d[10]);
    EXPECT_FLOAT_EQ(p.color_start.y, d[11]);
    EXPECT_FLOAT_EQ(p.color_start.z, d[12]);
    EXPECT_FLOAT_EQ(p.color_end.x, d[13]);
    EXPECT_FLOAT_EQ(p.color_end.y, d[14]);
    EXPECT_FLOAT_EQ(p.color_end.z, d[15]);
  }
  // A zero direction box gives still particles; discarded particles still use their draws.
  KelvaneParticlesFX still;
  still.particles_limit = 0;
  still.spawn_count = 3;
  still.speed_min = still.speed_max = 5.0f;
  SeedStream(effects_random, 5);
  still.spawn_particle(1.0f);
  EXPECT_TRUE(still.particles.empty());
  int next_after_discards = NextRandom(effects_random);
  SeedStream(effects_random, 5);
  for (int k = 0; k < 48; ++k) {
    NextRandom(effects_random);
  }
  EXPECT_EQ(next_after_discards, NextRandom(effects_random));
  still.particles_limit = 1;
  still.spawn_particle(1.0f);
  ASSERT_EQ(still.particles.size(), 1u);
  EXPECT_EQ(still.particles.front().velocity.x, 0.0f);
  EXPECT_EQ(still.particles.front().velocity.y, 0.0f);
  EXPECT_EQ(still.particles.front().velocity.z, 0.0f);
}

// Limit 5, bursts of 3: the second burst adds only 2, even when the first three have already
// died, because the dead are still in the list when the burst is counted.
TEST(ParticleEmitter, LimitIsCountedBeforeTheDeadAreRemoved) {
  SetUpEffectScene();
  struct Case {
    float lifetime;
    size_t after_first, after_second;
  } cases[] = {{10.0f, 3, 5}, {0.1f, 3, 2}};
  for (const Case& c : cases) {
    KelvaneParticlesFX e = TestEmitter();
    e.particles_limit = 5;
    e.spawn_particles_min = e.spawn_particles_max = 3;
    e.timelife_min = e.timelife_max = c.lifetime;
    e.spawn_time_min = e.spawn_time_max = 0.25f;
    SeedStream(effects_random, SeedForCountDraw(GivesThreeOfThree));
    e.render(256, 256, 0, 0.5f, 0.25f);
    EXPECT_EQ(e.particles.size(), c.after_first);
    SeedStream(effects_random, SeedForCountDraw(GivesThreeOfThree));
    e.render(256, 256, 0, 0.5f, 0.25f);
    EXPECT_EQ(e.spawn_count, 3);
    EXPECT_EQ(e.particles.size(), c.after_second) << "lifetime " << c.lifetime;
  }
}

// A particle born with no life is removed before anything is drawn; one whose life is shorter
// than the frame is drawn once, fully transparent, and removed in the next frame.
TEST(ParticleEmitter, ShortLivedParticles) {
  struct Case {
    float lifetime;
    size_t after_first, after_second;
    bool lit;
  } cases[] = {{0.0f, 0, 0, false}, {0.1f, 1, 0, false}, {10.0f, 1, 1, true}};
  for (const Case& c : cases) {
    SetUpEffectScene();
    KelvaneParticlesFX e = TestEmitter(40.0f);
    e.timelife_min = e.timelife_max = c.lifetime;
    e.spawn_time_min = e.spawn_time_max = 100.0f;
    e.render(256, 256, 0, 0.5f, 0.25f);
    EXPECT_EQ(e.particles.size(), c.after_first) << c.lifetime;
    EXPECT_EQ(Centre().r > 100, c.lit) << c.lifetime;
    e.render(256, 256, 0, 0.5f, 0.25f);
    EXPECT_EQ(e.particles.size(), c.after_second) << c.lifetime;
  }
}

// Colours go out as the low 8 bits of their integer part; the selector picks the blending.
TEST(ParticleEmitter, ColoursWrapAndBlendingFollowsTheSelector) {
  struct Case {
    KelvaneParticlesFX::Vector3d colour;
    int alpha_blend;
    unsigned char background;
    unsigned char r, g, b;
  } cases[] = {
      {{300, -1, 128.9f}, 1, 0, 44, 255, 128},
      {{100, 100, 100}, 1, 100, 100, 100, 100},  // ordinary alpha blending replaces
      {{100, 100, 100}, 0, 100, 200, 200, 200},  // additive blending adds
  };
  for (const Case& c : cases) {
    SetUpEffectScene();
    float bg = c.background / 255.0f;
    GLState::ClearColor(bg, bg, bg, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    KelvaneParticlesFX e = TestEmitter(40.0f);
    e.alpha_blend = c.alpha_blend;
    e.color_start_min = e.color_start_max = c.colour;
    e.color_end_min = e.color_end_max = {0, 0, 0};
    e.render(256, 256, 0, 0.5f, 0.0f);  // no time passes: the birth colour, full opacity
    TestPixel p = Centre();
    EXPECT_NEAR(p.r, c.r, 1);
    EXPECT_NEAR(p.g, c.g, 1);
    EXPECT_NEAR(p.b, c.b, 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depth_writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
    EXPECT_TRUE(depth_writes);
  }
  GLState::ClearColor(0, 0, 0, 1);
}

// Halfway through its life a particle shows the middle colour at half opacity.
TEST(ParticleEmitter, FadesFromStartToEndColour) {
  SetUpEffectScene();
  KelvaneParticlesFX e = TestEmitter(40.0f);
  e.timelife_min = e.timelife_max = 1.0f;
  e.color_start_min = e.color_start_max = {200, 0, 100};
  e.color_end_min = e.color_end_max = {0, 200, 100};
  e.render(256, 256, 0, 0.5f, 0.5f);
  TestPixel p = Centre();  // (100, 100, 100) at alpha 127 over black
  EXPECT_NEAR(p.r, 50, 2);
  EXPECT_NEAR(p.g, 50, 2);
  EXPECT_NEAR(p.b, 50, 2);
}

// The three ways of turning a quad, read back from the modelview matrix.
TEST(ParticleEmitter, BillboardingModes) {
  RequireGLContext();
  float viewer[3] = {0, 0, 0};
  KFX::SetWatcher(&viewer[0], &viewer[1], &viewer[2]);
  KelvaneParticlesFX e;
  float m[16];
  GLState::MatrixMode(GL_MODELVIEW);

  // Upright: turned by 90 - a degrees about y, a from atan(dz / dx) * 57.32.
  struct Upright {
    float px, pz, degrees;
  } upright[] = {
      {1, 1, 44.980977f},  // 45 degrees with the true factor
      {-1, 1, -44.980977f},
      {1, -1, -224.980977f},
      {-1, -1, -135.019023f},
      {0.5f, 0.866025f, 29.974648f},
  };
  e.billboarding = 2;
  for (const Upright& u : upright) {
    GLState::LoadIdentity();
    e.apply_billboard(u.px, 3.0f, u.pz);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    float rad = u.degrees * 3.14159265f / 180.0f;
    EXPECT_NEAR(m[0], std::cos(rad), 2e-5) << u.px << "," << u.pz;
    EXPECT_NEAR(m[8], std::sin(rad), 2e-5) << u.px << "," << u.pz;
    EXPECT_NEAR(m[5], 1.0f, 1e-6);
  }
  // The viewer's position shifts the angle: particle (0, 0) seen with watcher (1, 0, 1).
  viewer[0] = 1;
  viewer[2] = 1;
  GLState::LoadIdentity();
  e.apply_billboard(0, 0, 0);
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_NEAR(m[0], std::cos(44.980977f * 3.14159265f / 180.0f), 2e-5);
  viewer[0] = viewer[2] = 0;

  // Flat: a quarter turn back about x, face up.
  for (int mode : {1, 0, -4}) {
    e.billboarding = mode;
    GLState::LoadIdentity();
    e.apply_billboard(5, 5, 5);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[5], 0.0f, 1e-6);
    EXPECT_NEAR(m[6], -1.0f, 1e-6);
    EXPECT_NEAR(m[9], 1.0f, 1e-6);
  }
  // Facing the viewer: the modelview's rotation is dropped, its translation kept, half a turn about y.
  for (int mode : {3, 7}) {
    e.billboarding = mode;
    GLState::LoadIdentity();
    GLState::Translate(1, 2, -10);
    GLState::Rotate(33, 1, 1, 0);
    e.apply_billboard(0, 0, 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[0], -1.0f, 1e-5);
    EXPECT_NEAR(m[5], 1.0f, 1e-5);
    EXPECT_NEAR(m[10], -1.0f, 1e-5);
    EXPECT_NEAR(m[12], 1.0f, 1e-5);
    EXPECT_NEAR(m[13], 2.0f, 1e-5);
    EXPECT_NEAR(m[14], -10.0f, 1e-5);
  }
  GLState::LoadIdentity();
}

// A new random roll every frame replaces the fixed one.
TEST(ParticleEmitter, RandomRotationDrawsAnAngleEveryFrame) {
  SetUpEffectScene();
  KelvaneParticlesFX e = TestEmitter();
  e.random_rotation = 1;
  e.spawn_time_min = e.spawn_time_max = 100.0f;
  e.render(256, 256, 0, 0.5f, 0.0f);  // the burst
  SeedStream(effects_random, 9);
  NextRandom(effects_random);
  int expected_next = NextRandom(effects_random);
  SeedStream(effects_random, 9);
  e.render(256, 256, 0, 0.5f, 0.0f);  // one particle drawn: one draw for its roll
  EXPECT_EQ(NextRandom(effects_random), expected_next);
}

TEST(ParticleEmitter, ResetAndHelpers) {
  SetUpEffectScene();
  KelvaneParticlesFX e = TestEmitter();
  e.spawn_particles_min = e.spawn_particles_max = 5;
  e.render(256, 256, 0, 0.5f, 0.25f);
  ASSERT_FALSE(e.particles.empty());
  e.particles.front().life = 0.0f;
  EXPECT_EQ(e.get_active_particles() + e.get_inactive_particles(), static_cast<int>(e.particles.size()));
  EXPECT_EQ(e.get_inactive_particles(), 1);
  float interval = e.spawn_interval;
  int count = e.spawn_count;
  e.reset();
  EXPECT_TRUE(e.particles.empty());
  EXPECT_EQ(e.spawn_timer, 0.0f);
  EXPECT_EQ(e.elapsed, 0.0f);
  EXPECT_EQ(e.emission_time, 0.0f);
  EXPECT_TRUE(e.first_spawn);
  EXPECT_TRUE(e.enabled);
  EXPECT_EQ(e.spawn_interval, interval);
  EXPECT_EQ(e.spawn_count, count);

  EXPECT_FLOAT_EQ(e.rate_interpole(10, 20, 50), 15);
  EXPECT_FLOAT_EQ(e.rate_interpole(10, 20, 150), 25);
  EXPECT_FLOAT_EQ(e.get_rate(50, 200), 25);
  EXPECT_FLOAT_EQ(e.get_rate(300, 200), 100);
  EXPECT_FLOAT_EQ(e.get_rate(-1, 10), 0);
  EXPECT_FLOAT_EQ(e.get_rate(5, 0), 100);
  EXPECT_FLOAT_EQ(e.Get3dDistance(1, 2, 3, 4, 6, 3), 5);
  KelvaneParticlesFX::Particle p;
  p.life = 0.0f;
  EXPECT_TRUE(dead_particle(p));
  p.life = 1e-6f;
  EXPECT_FALSE(dead_particle(p));
  KelvaneParticlesFX::Vector3d zero;
  zero.normalize();
  EXPECT_EQ(zero.x, 0.0f);
  KelvaneParticlesFX::Vector3d v{3, 0, 4};
  v.normalize();
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
}
