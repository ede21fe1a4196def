// Effects as a whole: drawing every emitter at the effect's size, the end test, copies, reset.
#include <gtest/gtest.h>

#include "fx/effect.h"
#include "fx_test_scene.h"

// Each emitter gets half the effect's size as its scale, and bursts with the whole size.
TEST(Effect, RendersEveryEmitterInOrderAtItsSize) {
  SetUpEffectScene();
  KelvaneFX fx;
  KelvaneParticlesFX a = TestEmitter(0.5f);
  a.spawn_position_min = a.spawn_position_max = {1, 0, 0};
  a.acceleration = {0, 4, 0};
  KelvaneParticlesFX b = TestEmitter(2.0f);
  fx.emitters.push_back(a);
  fx.emitters.push_back(b);
  fx.render(100, 50, 0, 10, 0.5f);
  ASSERT_EQ(fx.emitters.front().particles.size(), 1u);
  ASSERT_EQ(fx.emitters.back().particles.size(), 1u);
  const KelvaneParticlesFX::Particle& pa = fx.emitters.front().particles.front();
  EXPECT_FLOAT_EQ(pa.size, 0.5f * 10);
  EXPECT_FLOAT_EQ(pa.position.x, 100 + 2 * (1 * 10));  // offsets span twice the size
  // The acceleration works with half the size: 4 * 0.5 s * 5 = 10 units/s, for 0.5 s.
  EXPECT_FLOAT_EQ(pa.velocity.y, 10.0f);
  EXPECT_FLOAT_EQ(pa.position.y, 50 + 5.0f);
  EXPECT_FLOAT_EQ(fx.emitters.back().particles.front().size, 2.0f * 10);
}

// An effect is over once every emitter is past its emission time and empty.
TEST(Effect, DeadAnimation) {
  SetUpEffectScene();
  KelvaneFX none;
  EXPECT_TRUE(none.dead_animation());

  KelvaneFX fx;
  KelvaneParticlesFX e = TestEmitter();
  e.time_step = 0.5f;
  e.timelife_min = e.timelife_max = 0.6f;
  e.spawn_time_min = e.spawn_time_max = 100.0f;
  fx.emitters.push_back(e);
  EXPECT_FALSE(fx.dead_animation());  // fresh: may still emit
  // 0.25 s: the burst; 0.5 s: may still emit; 0.75 s: its particle lives on; 1 s: removed.
  const bool expected[] = {false, false, false, true};
  for (bool dead : expected) {
    fx.render(256, 256, 0, 1, 0.25f);
    EXPECT_EQ(fx.dead_animation(), dead) << "after " << fx.emitters.front().emission_time << " s";
  }
  fx.reset();
  EXPECT_FALSE(fx.dead_animation());
  EXPECT_TRUE(fx.emitters.front().first_spawn);
}

// An effect is dead only when every emitter is: a short-lived first emitter does not decide it.
TEST(Effect, DeadAnimationWaitsForEveryEmitter) {
  SetUpEffectScene();
  KelvaneParticlesFX brief = TestEmitter();
  brief.time_step = 0.25f;
  brief.timelife_min = brief.timelife_max = 0.1f;
  brief.spawn_time_min = brief.spawn_time_max = 100.0f;
  KelvaneParticlesFX lasting = brief;
  lasting.timelife_min = lasting.timelife_max = 1.0f;
  for (bool brief_first : {true, false}) {
    SCOPED_TRACE(brief_first ? "short-lived first" : "short-lived last");
    KelvaneFX fx;
    fx.emitters.push_back(brief_first ? brief : lasting);
    fx.emitters.push_back(brief_first ? lasting : brief);
    // The short-lived particle is gone in frame 2; the lasting one dies in frame 4 and is
    // removed in frame 5.
    const bool expected[] = {false, false, false, false, true};
    for (int frame = 0; frame < 5; ++frame) {
      fx.render(256, 256, 0, 1, 0.25f);
      EXPECT_EQ(fx.dead_animation(), expected[frame]) << "frame " << frame + 1;
    }
  }
}

// A looping emitter counts as dead whenever it is past time_step with an empty list, even
// though it will burst again.
TEST(Effect, DeadAnimationOverALoopingEmitter) {
  SetUpEffectScene();
  KelvaneFX fx;
  KelvaneParticlesFX e = TestEmitter();
  e.loop = 1;
  e.time_step = 0.25f;
  e.timelife_min = e.timelife_max = 0.1f;
  e.spawn_time_min = e.spawn_time_max = 1.0f;
  fx.emitters.push_back(e);
  // Frame 1 bursts; frame 2 removes the dead particle; frame 5 (spawn timer 1 s) bursts again.
  const bool expected[] = {false, true, true, true, false, true};
  for (int frame = 0; frame < 6; ++frame) {
    fx.render(256, 256, 0, 1, 0.25f);
    EXPECT_EQ(fx.dead_animation(), expected[frame]) << "frame " << frame + 1;
  }
}

TEST(Effect, CopiesOwnTheirParticles) {
  SetUpEffectScene();
  KelvaneFX fx;
  KelvaneParticlesFX e = TestEmitter();
  e.spawn_direction_min = e.spawn_direction_max = {1, 0, 0};
  e.speed_min = e.speed_max = 4.0f;
  fx.emitters.push_back(e);
  fx.render(256, 256, 0, 1, 0.25f);
  ASSERT_EQ(fx.emitters.front().particles.size(), 1u);
  const float x_before = fx.emitters.front().particles.front().position.x;

  KelvaneFX copy(fx);
  KelvaneFX assigned;
  assigned = fx;
  copy.render(256, 256, 0, 1, 0.25f);
  assigned.render(256, 256, 0, 1, 0.5f);
  EXPECT_EQ(fx.emitters.front().particles.front().position.x, x_before);
  EXPECT_EQ(fx.emitters.front().elapsed, 0.25f);
  EXPECT_GT(copy.emitters.front().particles.front().position.x, x_before);
  EXPECT_EQ(copy.emitters.front().texture, fx.emitters.front().texture);
  EXPECT_NE(assigned.emitters.front().particles.front().position.x,
            copy.emitters.front().particles.front().position.x);
  copy.reset();
  EXPECT_TRUE(copy.emitters.front().particles.empty());
  EXPECT_EQ(fx.emitters.front().particles.size(), 1u);
}
