// A particle effect (a list of emitters drawn together), its ".kfx" reader and the effects' viewer.
#pragma once

#include <list>
#include <vector>

#include "fx/KelvaneParticlesFX.h"

struct KelvaneFX {
  std::list<KelvaneParticlesFX> emitters;  // file block order, which is the drawing order

  // Reads an effect file and replaces the emitters; on any failure returns false and keeps them.
  bool load(const char* path);
  void reset();
  void render(float x, float y, float z, float size, float dt);
  // True once every emitter is past its emission time and has no particle left.
  bool dead_animation();
};

// The viewer of the effects, set once at start-up; only x and z are read (upright billboards).
extern float* watcher_x;
extern float* watcher_y;
extern float* watcher_z;

namespace KFX {
void SetWatcher(float* x, float* y, float* z);

// One emitter block as read from an effect file, before its texture exists.
struct Block {
  KelvaneParticlesFX emitter;            // settings filled, enabled, texture still 0
  std::vector<unsigned char> pixels;     // texture_width * texture_height * 4 RGBA bytes
};

// The GL-free part of load: parses the whole file into blocks. False (and no blocks) when
// the file can't be opened, the header is wrong, or a block is broken or cut short.
bool ReadEffectFile(const char* path, std::vector<Block>& blocks);

// Largest texture side a block may declare; a larger or negative side breaks the block.
constexpr int kMaxTextureSide = 1024;
}  // namespace KFX

namespace FX {
extern KelvaneFX cursor;  // the click effect, reset and drawn by the frame loop
extern KelvaneFX point;   // template: a carrot collected
extern KelvaneFX spawn;   // template: a carrot grows
}  // namespace FX
