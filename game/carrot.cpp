// Carrots in the field: where they grow, the spacing rule, the hover test, drawing and regrowth.
#include <cmath>
#include <cstdlib>

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/sprite.h"
#include "fx/effect.h"
#include "fx/effect_pool.h"
#include "game/world.h"
#include "gui/layout.h"
#include "math/frame_time.h"
#include "math/layout_units.h"
#include "math/random.h"

namespace {

// The carrots' row: every carrot stands on the ground line, anywhere from 12 to 500 in whole units.
constexpr float kGroundY = 205.0f;
constexpr RandomSteps kPlaces = {12.0f, 500.0f, 1.0f};
// The gap a carrot keeps, more than this, from every other standing carrot.
constexpr float kMinGap = 4.0f;
// A gap no two carrots of the field can reach: the field's width.
constexpr float kFieldWidth = 512.0f;
// A picked carrot regrows after 1 to 10 seconds, in tenths of a second.
constexpr RandomSteps kRegrowth = {1.0f, 10.0f, 10.0f};
// The sprouting effect's size.
constexpr float kSproutSize = 17.0f;
// The picture is 14 x 30 units around the carrot; the pointer picks it within the width.
constexpr float kHalfWidth = kCarrotHalfWidth;
constexpr float kHalfHeight = 15.0f;

}  // namespace

// A carrot keeps more than kMinGap units in x from every other uncollected carrot in the field.
bool ValidateCarrotLocation(Carrot* carrot) {
  if (carrot == nullptr) {
    return false;
  }
  float m = kFieldWidth;
  for (const Carrot& c : game.carrots) {
    if (&c == carrot || c.collected) {
      continue;
    }
    m = std::fmin(m, std::fabs(c.position.x - carrot->position.x));
  }
  return m > kMinGap;
}

Carrot::Carrot()
    : position(0.0f, kGroundY, 0.0f), regrow_time(0.0f), respawn_pending(false), collected(false) {
  Respawn();
}

void Carrot::Respawn() {
  do {
    position.x = rand_intvf(game.run.random, kPlaces);
  } while (!ValidateCarrotLocation(this));
  regrow_time = rand_intvf(game.run.random, kRegrowth);
  SP_Fx.Add(FX::spawn, vector3f(position.x, kGroundY, 0.0f), kSproutSize);
  if (respawn_pending) {
    PlaySound(GameSound::kSprout);
  }
  respawn_pending = false;
  collected = false;
}

bool Carrot::PointerOver() {
  if (collected) {
    return false;
  }
  // The buttons' pointer, by their rule; before the frame loop has reported a window size there
  // is no pointer. Only x counts.
  int X = 0, Y = 0;
  if (!GUIPointerInLayout(X, Y)) {
    return false;
  }
  const float x = static_cast<float>(X);
  return position.x - kHalfWidth < x && x < position.x + kHalfWidth;
}

void Carrot::Update() {
  if (collected && respawn_pending) {
    regrow_time -= frame_seconds;
    if (regrow_time < 0.0f) {
      Respawn();
    }
  }
}

Sprite Carrot::ToSprite() const {
  Sprite s;
  s.picture = carrot_pattern;
  s.x = position.x;
  s.y = kGroundY;
  s.half_width = kHalfWidth;
  s.half_height = kHalfHeight;
  s.lie = kPictureMirrored;
  return s;
}
