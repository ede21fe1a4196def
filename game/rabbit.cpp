// A rabbit's frame: run cycle, running, arriving (carrot, hole, plot, bait spot), blinking and drawing.
#include <cstddef>
#include <vector>

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/sprite.h"
#include "fx/effect.h"
#include "fx/effect_pool.h"
#include "game/carrot_burst.h"
#include "game/construction.h"
#include "game/world.h"
#include "math/blink.h"
#include "math/frame_time.h"

namespace {

// A rabbit's picture covers 20 x 30 units centred on its position.
const float kRabbitHalfWidth = 10.0f;
const float kRabbitHalfHeight = 15.0f;

}  // namespace

void Rabbit::Step() {
  // 1. Run cycle: half a picture per unit run, pictures 0 to 5.
  run_phase += frame_seconds * game.run.rabbits_speed * 0.5f;
  while (run_phase > 6.0f) {
    run_phase -= 6.0f;
  }
  int f = static_cast<int>(run_phase);
  if (f < 0 || f > 6) {
    f = 0;
  }

  // 2. A settled bait and a caught rabbit neither move nor arrive.
  if ((bait && returning) || taken) {
    f = 0;
  } else {
    // 3. Running along x only.
    if (!resting) {
      vector3f step = destination - position;
      step.y = 0.0f;
      // Standing right on the destination there is no way to go: stay put, keep the last
      // direction (and so the mirror), and let the arrival test below take over.
      if (step.length() > 0.0f) {
        step.normalize();
        direction = step;
        position += direction * (frame_seconds * game.run.rabbits_speed);
      }
    }

    // 4. Arrival within 10 units.
    float gap = position.x - destination.x;
    if (gap < 0.0f) {
      gap = -gap;
    }
    if (gap < 10.0f) {
      Hole* home = HoleAt(this->home);
      Carrot* carrot = CarrotAt(this->carrot);
      if (returning) {
        resting = true;
        if (home != nullptr && home->state == HoleState::kBuilt) {
          home->count += 1;
          PlaySound(GameSound::kSwoosh);
          if (carrot != nullptr) {
            SpawnCarrotsFX(position + vector3f(0.0f, -15.0f, 0.0f));
          }
          done = true;
        } else if (home != nullptr) {
          // The builder sits at its plot while the hole is dug.
          AdvanceConstruction(*home);
        }
      } else {
        if (home != nullptr && game.run.hole_placed[this->home]) {
          destination.x = game.run.hole_x[this->home];
        }
        if (carrot != nullptr && !carrot->collected) {
          carrot->collected = true;
          game.user_score += 1;
          SP_Fx.Add(FX::point, carrot->position, 17.0f);
          PlaySound(GameSound::kDing);
        }
        if (bait) {
          resting = true;
        }
        returning = true;
      }
    }
  }

  // 5. Blinking while resting: 2.5 s seated, 0.1 s eyes shut.
  if (resting) {
    StepBlink(blink, blink_time);
    f = blink ? 7 : 6;
  }

  // 6. The two caught pictures alternate every 1/7 second.
  taken_phase += frame_seconds * 7.0f;
  while (taken_phase > 2.0f) {
    taken_phase -= 2.0f;
  }
  if (taken) {
    f = static_cast<int>(taken_phase);
    if (f < 0 || f > 1) {
      f = 0;
    }
  }

  // 7. The picture to draw.
  if (taken) {
    picture = rabbit_taken[f];
  } else if (CarrotAt(carrot) != nullptr && returning) {
    picture = rabbit_run_wc[f];
  } else {
    picture = rabbit_run[f];
  }
}

Sprite Rabbit::ToSprite() const {
  // The picture faces left, so running right draws it mirrored.
  Sprite s;
  s.picture = picture;
  s.x = position.x;
  s.y = position.y;
  s.half_width = kRabbitHalfWidth;
  s.half_height = kRabbitHalfHeight;
  s.scale_x = direction.x < 0.0f ? -1.0f : 1.0f;
  s.lie = kPictureMirrored;
  return s;
}


void StepRabbits() {
  // A step reads and changes no other rabbit, so the order of the list is the order of steps.
  for (Rabbit& r : game.rabbits) r.Step();
}

std::vector<Sprite> RabbitSprites() {
  std::vector<Sprite> sprites;
  for (const Rabbit& r : game.rabbits) sprites.push_back(r.ToSprite());
  return sprites;
}
