// The one-shot effect pool and the game's global pool.
#include "fx/effect_pool.h"

#include <utility>
#include <vector>

#include "draw/frame_draws.h"
#include "math/frame_time.h"

SpawnParticleFx SP_Fx;

bool effect_finished(SpawnParticleFx::FxObj& obj) { return obj.fx.dead_animation(); }

void SpawnParticleFx::Add(const KelvaneFX& fx, vector3f position, float size) {
  FxObj obj;
  obj.fx = fx;
  obj.position = position;
  obj.size = size;
  effects.push_back(obj);
}

namespace {

// The frames of every live effect, in the pool's order, after the finished ones are dropped.
std::vector<ParticleFrame> Advance(std::list<SpawnParticleFx::FxObj>& effects) {
  effects.remove_if(effect_finished);
  std::vector<ParticleFrame> frames;
  for (SpawnParticleFx::FxObj& obj : effects) {
    // Always at z 0 and at half speed.
    obj.fx.update(obj.position.x, obj.position.y, 0.0f, obj.size, frame_seconds * 0.5f, &frames);
  }
  return frames;
}

}  // namespace

void SpawnParticleFx::Update() {
  QueueParticleFrames(Advance(effects));
}

void SpawnParticleFx::Reset() { effects.clear(); }
