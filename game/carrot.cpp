// Carrots in the field: where they grow, the spacing rule, the hover test, drawing and regrowth.
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/sprite.h"
#include "fx/KelvaneFX.h"
#include "fx/SpawnParticleFx.h"
#include "game/world.h"
#include "gui/GUILab.h"
#include "math/frame_time.h"
#include "math/layout_units.h"
#include "math/random.h"

// A carrot keeps more than 4 units in x from every other uncollected carrot in the field.
bool ValidateCarrotLocation(Carrot* carrot) {
  if (carrot == nullptr) {
    return false;
  }
  float m = 512.0f;
  for (const Carrot& c : carrots) {
    if (&c == carrot || c.collected) {
      continue;
    }
    m = std::fmin(m, std::fabs(c.position.x - carrot->position.x));
  }
  return m > 4.0f;
}

Carrot::Carrot()
    : position(0.0f, 205.0f, 0.0f), regrow_time(0.0f), respawn_pending(false), collected(false) {
  Respawn();
}

void Carrot::Respawn() {
  do {
    position.x = rand_intvf(12.0f, 500.0f, 1.0f);
  } while (!ValidateCarrotLocation(this));
  regrow_time = rand_intvf(1.0f, 10.0f, 10.0f);
  SP_Fx.Add(FX::spawn, vector3f(position.x, 205.0f, 0.0f), 17.0f);
  if (respawn_pending) {
    PlaySound(GameSound::kSprout);
  }
  respawn_pending = false;
  collected = false;
}

bool Carrot::isClicked() {
  if (collected) {
    return false;
  }
  // Before the frame loop has reported a window width there is no pointer to map. Only x is
  // mapped, by the buttons' rule, and always upright, whatever GUILab_inf::landscape says.
  if (GUILab_inf::device_w <= 0) {
    return false;
  }
  const float x = static_cast<float>(
      LayoutXSaturating(static_cast<float>(GUILab_inf::device_w), GUILab_inf::cursor.x));
  return position.x - 7.0f < x && x < position.x + 7.0f;
}

void Carrot::Render() {
  const bool standing = !collected;
  Update();
  if (standing) DrawSprite(ToSprite());
}

void Carrot::Update() {
  if (collected && respawn_pending) {
    regrow_time -= global_time;
    if (regrow_time < 0.0f) {
      Respawn();
    }
  }
}

Sprite Carrot::ToSprite() const {
  Sprite s;
  s.picture = carrot_pattern;
  s.x = position.x;
  s.y = 205.0f;
  s.half_width = 7.0f;
  s.half_height = 15.0f;
  s.lie = kPictureMirrored;
  return s;
}
