// The one-shot effect pool: copies of templates, half speed, z 0, removal when finished.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "draw/frame_draws.h"
#include "fx/effect_pool.h"
#include "fx_test_scene.h"

namespace {

KelvaneFX Template(float time_step) {
  KelvaneFX fx;
  KelvaneParticlesFX e = TestEmitter();
  e.time_step = time_step;
  e.timelife_min = e.timelife_max = 0.05f;
  e.spawn_time_min = e.spawn_time_max = 0.1f;
  fx.emitters.push_back(e);
  return fx;
}

}  // namespace

TEST(EffectPool, PlaysAtHalfSpeedAtZZero) {
  SetUpEffectScene();
  SpawnParticleFx pool;
  KelvaneFX tmpl = Template(0.5f);
  pool.Add(tmpl, vector3f(100, 200, 5), 17);
  tmpl.emitters.front().time_delay = 9;  // later changes to the template don't reach the copy
  ASSERT_EQ(pool.effects.size(), 1u);
  frame_seconds = 0.1f;
  pool.Update();
  DrawQueued();  // drawn in the frame it was added: the first burst comes at once
  const KelvaneParticlesFX& e = pool.effects.front().fx.emitters.front();
  EXPECT_FLOAT_EQ(e.elapsed, 0.05f);
  ASSERT_EQ(e.particles.size(), 1u);
  EXPECT_EQ(e.origin.z, 0.0f);
  EXPECT_EQ(e.particles.front().position.z, 0.0f);
  EXPECT_FLOAT_EQ(e.particles.front().position.x, 100.0f);
  EXPECT_FLOAT_EQ(e.particles.front().size, 20.0f * 17);
  EXPECT_TRUE(tmpl.emitters.front().particles.empty());

  // time_step 0.5 at half speed: one second of frames of 0.1 s before it stops emitting.
  int frames = 1;
  while (!pool.effects.empty() && frames < 100) {
    pool.Update();
  DrawQueued();
    ++frames;
  }
  EXPECT_TRUE(pool.effects.empty());
  EXPECT_GE(frames, 11);  // 10 frames of emission, and its last particle outlives it
  EXPECT_LE(frames, 13);
}

TEST(EffectPool, RemovesFinishedEffectsKeepingTheOrder) {
  SetUpEffectScene();
  SpawnParticleFx pool;
  KelvaneFX empty;  // a template whose file failed to load
  pool.Add(Template(10.0f), vector3f(1, 0, 0), 1);
  pool.Add(empty, vector3f(2, 0, 0), 1);
  pool.Add(Template(10.0f), vector3f(3, 0, 0), 1);
  frame_seconds = 0.1f;
  pool.Update();
  DrawQueued();
  ASSERT_EQ(pool.effects.size(), 2u);
  EXPECT_EQ(pool.effects.front().position.x, 1.0f);
  EXPECT_EQ(pool.effects.back().position.x, 3.0f);
  SpawnParticleFx::FxObj done;
  EXPECT_TRUE(effect_finished(done));
  EXPECT_FALSE(effect_finished(pool.effects.front()));

  pool.Reset();
  EXPECT_TRUE(pool.effects.empty());
  glClear(GL_COLOR_BUFFER_BIT);
  pool.Update();
  DrawQueued();
  EXPECT_EQ(ReadTestPixel(1, 0).r, 0);
}

TEST(EffectPool, GlobalPoolStartsEmpty) { EXPECT_TRUE(SP_Fx.effects.empty()); }
