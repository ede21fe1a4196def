// The pool of one-shot effects: copies of template effects played at places and dropped when done.
#pragma once

#include <list>

#include "fx/effect.h"
#include "math/vector3.h"

struct SpawnParticleFx {
  struct FxObj {
    KelvaneFX fx;       // the pool's own copy
    vector3f position;  // where it plays (z is not used)
    float size = 0.0f;  // the size given to KelvaneFX::render
  };

  std::list<FxObj> effects;  // in the order of adding

  void Add(const KelvaneFX& fx, vector3f position, float size);
  // Drops finished effects, then advances the others by half the frame time and queues their
  // draws for the frame's draw (draw/frame_draws.h); no GL call.
  void Update();
  void Reset();
};

// The removal test of Update: true when the effect has finished.
bool effect_finished(SpawnParticleFx::FxObj& obj);

// The game's pool, emptied by every new game.
extern SpawnParticleFx SP_Fx;
