// The one-shot effect pool and the game's global pool.
#include "fx/SpawnParticleFx.h"

#include "math/frame_time.h"

SpawnParticleFx SP_Fx;

bool null_fx(SpawnParticleFx::FxObj& obj) { return obj.fx.dead_animation(); }

void SpawnParticleFx::Add(const KelvaneFX& fx, vector3f position, float size) {
  FxObj obj;
  obj.fx = fx;
  obj.position = position;
  obj.size = size;
  effects.push_back(obj);
}

void SpawnParticleFx::Display() {
  effects.remove_if(null_fx);
  for (FxObj& obj : effects) {
    // Always at z 0 and at half speed.
    obj.fx.render(obj.position.x, obj.position.y, 0.0f, obj.size, global_time * 0.5f);
  }
}

void SpawnParticleFx::Reset() { effects.clear(); }
