// A particle effect (a list of emitters drawn together), its ".kfx" reader and the effects' viewer.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "fx/particle_emitter.h"

struct KelvaneFX {
  std::list<KelvaneParticlesFX> emitters;  // file block order, which is the drawing order

  // Reads an effect file and replaces the emitters. A missing file, a wrong magic or a wrong
  // version return false and keep them, after one line through the failure sink; past a good
  // header the blocks that could be read (a block cut short included) become the emitters and
  // the result is true.
  bool load(const char* path);
  void reset();
  // One frame: update, then draw what it made.
  void render(float x, float y, float z, float size, float dt);
  // One frame's update of every emitter, in drawing order, into frames (one per emitter that
  // draws this frame); makes no GL call.
  void update(float x, float y, float z, float size, float dt, std::vector<ParticleFrame>* frames);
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
  std::vector<unsigned char> pixels;     // at most texture_width * texture_height * 4 RGBA bytes
};

// The GL-free part of load: parses the whole file into blocks. False (and no blocks) only when
// the file can't be opened or its header is wrong. A block that stops matching its keys is kept
// with what it read before the mismatch and the defaults after it, still enabled; the reading
// ends where a block should begin and no "texture:" key stands, or where a block's texture
// can't be made (a side negative or above max_side, or too many texels for the file).
// On false, *why (when given) says what was wrong, for the failure line.
bool ReadEffectFile(const char* path, std::vector<Block>& blocks, std::string* why = nullptr,
                    int max_side = -1);
// The parsing half of ReadEffectFile: the same reading of a whole file held in memory. False
// (and no blocks) when the header is wrong.
bool ParseEffectFile(const unsigned char* bytes, std::size_t size, std::vector<Block>& blocks,
                     std::string* why = nullptr, int max_side = -1);

// Most texels all the blocks of one file may declare together, so that a hostile file of many
// bare "texture:" lines can't ask for gigabytes.
constexpr std::size_t kMaxEffectTexels = std::size_t{1024} * 1024;
// Largest texture side a block may declare when the reader is given none (max_side -1): a side
// is bounded by the texel allowance alone. load gives GL's largest texture side.
constexpr int kMaxTextureSide = static_cast<int>(kMaxEffectTexels);
}  // namespace KFX

namespace FX {
// cursor is the click effect ("cursor.kfx") played where the pointer was last pressed; the cursor
// picture is `cursor` (gui/screen_state.h), one of the Cursor:: textures (assets/texture_tables.h),
// and the pointer's position GUILab_inf::cursor (gui/layout.h).
extern KelvaneFX cursor;  // the click effect, reset and drawn by the frame loop
extern KelvaneFX point;   // template: a carrot collected
extern KelvaneFX spawn;   // template: a carrot grows
}  // namespace FX
