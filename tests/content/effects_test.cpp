// The three built effects load through the game's effect reader, show something and end by themselves.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "fx/effect.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_paths.h"

namespace {

// How the game plays each effect: the click effect at size 10 with the frame time, the two pool
// templates at size 17 with half the frame time.
struct Play {
  const char* file;
  float size;
  float time_scale;
};
const Play kEffects[] = {{"cursor.kfx", 10, 1.0f}, {"point.kfx", 17, 0.5f}, {"spawn.kfx", 17, 0.5f}};

TEST(ContentEffects, EveryBlockHasAVisibleTexture) {
  for (const Play& e : kEffects) {
    SCOPED_TRACE(e.file);
    std::vector<KFX::Block> blocks;
    ASSERT_TRUE(KFX::ReadEffectFile((DataDir() + "/" + e.file).c_str(), blocks));
    ASSERT_FALSE(blocks.empty());
    for (const KFX::Block& b : blocks) {
      EXPECT_FALSE(b.emitter.loop) << "a looping emitter never finishes";
      int opaque = 0;
      for (size_t i = 3; i < b.pixels.size(); i += 4) opaque += b.pixels[i] > 128;
      EXPECT_GT(opaque, 0) << "the texture is all but clear";
    }
  }
}

// Plays an effect from a reset at a fixed frame length; returns the frames until it is dead
// (or limit + 1) and the most particles alive at once.
int FramesToFinish(KelvaneFX& fx, const Play& e, float frame, int limit, size_t& most) {
  fx.reset();
  most = 0;
  for (int n = 1; n <= limit; ++n) {
    fx.render(256, 256, 0, e.size, frame * e.time_scale);
    size_t alive = 0;
    for (const KelvaneParticlesFX& em : fx.emitters) alive += em.particles.size();
    most = std::max(most, alive);
    if (fx.dead_animation()) return n;
  }
  return limit + 1;
}

TEST(ContentEffects, EachEffectBurstsAndFinishesWithinThreeSeconds) {
  RequireGLContext();
  float zero = 0;
  KFX::SetWatcher(&zero, &zero, &zero);
  SetLayoutProjection();
  for (const Play& e : kEffects) {
    KelvaneFX fx;
    ASSERT_TRUE(fx.load((DataDir() + "/" + e.file).c_str())) << e.file;
    // From smooth frames to the longest frame the game allows (0.1 s).
    for (float frame : {1.0f / 60, 1.0f / 30, 0.1f}) {
      SCOPED_TRACE(std::string(e.file) + " at " + std::to_string(frame) + " s a frame");
      size_t most = 0;
      const int limit = int(3.0f / frame);
      int frames = FramesToFinish(fx, e, frame, limit, most);
      EXPECT_LE(frames, limit) << "still alive after 3 s";
      EXPECT_GT(most, 0u) << "no particle was ever born";
      EXPECT_GT(frames, 1) << "dead in its first frame";
    }
    // Reset starts it over, as the click effect is on every click.
    fx.reset();
    EXPECT_FALSE(fx.dead_animation()) << e.file;
  }
}

}  // namespace
