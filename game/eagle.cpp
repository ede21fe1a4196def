// The eagles: waiting off screen, patrolling, diving at a rabbit, carrying it off, coming back.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/sprite.h"
#include "game/construction.h"
#include "game/eagles.h"
#include "game/world.h"
#include "math/frame_time.h"
#include "math/interpolation.h"
#include "math/random.h"
#include "math/vector3.h"

namespace {

// The eagles patrol at the slowest speed at no score and speed up with it, to the fastest from
// kScoreAtFastest on (units a second).
constexpr float kSlowestPatrol = 30.0f;
constexpr float kFastestPatrol = 90.0f;
constexpr float kScoreAtFastest = 100.0f;
// Cruising height, the turning points of the patrol and the edges where an eagle leaves or enters.
constexpr float kCruiseY = 450.0f;
constexpr float kTurnLeftX = 30.0f;
constexpr float kTurnRightX = 482.0f;
constexpr float kLeftEdgeX = -45.0f;
constexpr float kRightEdgeX = 557.0f;
constexpr float kTopEdgeY = 557.0f;
// A rabbit is under a patrolling eagle while it is less than this far from it in x, either side.
constexpr float kScanHalfWidth = 30.0f;
// A dive closes in this many times faster than the patrol flies.
constexpr float kDiveSpeedFactor = 10.0f;
// Closer than this the dive ends: the rabbit is caught or evades.
constexpr float kCatchRadius = 20.0f;
// The climb-out with a caught rabbit: this fast, rising this much for each unit across.
constexpr float kCarrySpeed = 80.0f;
constexpr float kCarryRise = 2.0f;
// The caught rabbit hangs this far behind the eagle's centre and this far above it.
constexpr float kCarriedBehind = 7.0f;
constexpr float kCarriedAbove = 1.0f;
// A new eagle waits off screen 1 to 6 seconds, in tenths of a second.
constexpr RandomSteps kDelay = {1.0f, 6.0f, 10.0f};
// The wing beat: the phase runs through the frames of eagle_fly at this many a second and wraps at
// the last frame's number, so the last frame shows only on a phase of exactly that.
constexpr int kLastWingFrame = 29;
constexpr float kWingPhaseEnd = static_cast<float>(kLastWingFrame);
constexpr float kWingFramesPerSecond = 30.0f;
// The picture is 20 x 30 units around the position, drawn 4.5 times larger: 90 x 135.
constexpr float kSpriteHalfWidth = 10.0f;
constexpr float kSpriteHalfHeight = 15.0f;
constexpr float kSpriteScale = 4.5f;

bool IsIgnored(const Eagle& eagle, const Rabbit& rabbit) {
  return std::find(eagle.ignored.begin(), eagle.ignored.end(), rabbit.serial) != eagle.ignored.end();
}

// A bait that is still out in the field shields every other rabbit within bait_safe_area in x.
bool UnderBaitProtection(const Rabbit& rabbit) {
  if (rabbit.bait) return false;
  for (const Rabbit& b : game.rabbits) {
    if (b.bait && !b.taken && std::fabs(rabbit.position.x - b.position.x) < game.run.bait_safe_area) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool ValidateTarget(Rabbit* rabbit) {
  if (!rabbit || rabbit->taken || rabbit->done) return false;
  for (const Eagle& e : game.eagles) {
    if (e.target == rabbit->serial) return false;
  }
  return true;
}

void EraseTarget(Rabbit* rabbit) {
  if (!rabbit) return;
  for (Eagle& e : game.eagles) {
    if (e.target == rabbit->serial) e.target = kNoRabbit;
  }
}

Eagle::Eagle() : target(kNoRabbit), position(0.0f, 0.0f, 0.0f), heading_left(false), delay(0.0f), anim_phase(0.0f) {
  Respawn();
}

void PaceEagles() {
  game.run.predator_speed =
      RateInterpole(kSlowestPatrol, kFastestPatrol, GetRate(static_cast<float>(game.user_score), kScoreAtFastest));
}

void Eagle::Respawn() {
  heading_left = RandomBelow(game.run.random, 2) != 0;
  position = vector3f(heading_left ? kRightEdgeX : kLeftEdgeX, kCruiseY, 0.0f);
  anim_phase = rand_intvf(game.run.random, 0.0f, kWingPhaseEnd, 1.0f);  // a whole frame
  delay = rand_intvf(game.run.random, kDelay);
  ignored.clear();
}

bool Eagle::Update() {
  // Waiting off screen: nothing moves and nothing is drawn.
  if (delay > 0.0f) {
    delay -= frame_seconds;
    return false;
  }

  // The target by its serial: a pointer for this frame, the serial kept in step with it.
  Rabbit* prey = TargetOf(*this);
  const auto aim = [this, &prey](Rabbit* r) {
    prey = r;
    target = r ? r->serial : kNoRabbit;
  };
  if (prey && prey->done) aim(nullptr);

  // Patrol along the cruising height, turning at either end; look for a rabbit underneath.
  if (!prey) {
    const float s = heading_left ? -1.0f : 1.0f;
    position.x += s * frame_seconds * game.run.predator_speed;
    if (position.y < kCruiseY) {
      position.y += frame_seconds * game.run.predator_speed;
    } else {
      position.y = kCruiseY;
    }
    // A turn forgives every rabbit that escaped during the pass just ended.
    if (position.x < kTurnLeftX) {
      if (heading_left) ignored.clear();
      heading_left = false;
    }
    if (position.x > kTurnRightX) {
      if (!heading_left) ignored.clear();
      heading_left = true;
    }
    for (Rabbit& r : game.rabbits) {
      if (!(r.position.x - kScanHalfWidth < position.x && position.x < r.position.x + kScanHalfWidth)) continue;
      if (!ValidateTarget(&r)) continue;
      // Only the first rabbit in range is considered in this frame.
      if (!IsIgnored(*this, r) && !UnderBaitProtection(r)) {
        aim(&r);
        PlaySound(GameSound::kEagleCry);
      }
      break;
    }
  }

  // Carrying a caught rabbit up and out of the screen.
  if (prey && prey->taken) {
    const float s = heading_left ? -1.0f : 1.0f;
    vector3f v(s, kCarryRise, 0.0f);
    v.normalize();
    position += v * (frame_seconds * kCarrySpeed);
    prey->direction.x = s;
    const float behind = heading_left ? kCarriedBehind : -kCarriedBehind;
    prey->position = position + vector3f(behind, kCarriedAbove, 0.0f);
    if (position.y > kTopEdgeY || position.x < kLeftEdgeX || position.x > kRightEdgeX) {
      prey->done = true;
      aim(nullptr);
      Respawn();
    }
  } else if (prey) {
    // Diving at the target; on top of it the direction is zero.
    vector3f d = prey->position - position;
    const float dist = d.length();
    if (dist > 0.0f) {
      d = d / dist;
    } else {
      d = vector3f(0.0f, 0.0f, 0.0f);
    }
    // Out of catching range, a long frame's step could carry the eagle past the rabbit to the
    // same distance on the other side, again and again, and never catch it: there the step ends
    // on the rabbit. Within range this frame catches or loses it, and the full step stands.
    const float step = frame_seconds * game.run.predator_speed * kDiveSpeedFactor;
    position += d * (dist >= kCatchRadius ? std::min(step, dist) : step);
    heading_left = d.x < 0.0f;
    if (dist < kCatchRadius) {
      if (Chance(game.run.random, game.run.evasion_chance)) {
        // The rabbit escapes and goes on undisturbed; this eagle leaves it alone until it turns.
        ignored.push_back(prey->serial);
        aim(nullptr);
      } else {
        Rabbit& r = *prey;
        r.taken = true;
        if (Hole* home = HoleAt(r.home)) {
          // A builder lost on its way or at its plot: the plot is empty again, the price is gone.
          if (home->state == HoleState::kUnderConstruction) {
            AbandonConstruction(*home);
            r.home = kNoHole;
          }
          // An uncollected carrot is free again; a carried one stays collected until the regrowth.
          r.carrot = kNoCarrot;
        }
      }
    }
  }

  // Wing beat.
  anim_phase += frame_seconds * kWingFramesPerSecond;
  while (anim_phase > kWingPhaseEnd) anim_phase -= kWingPhaseEnd;
  return true;
}

Sprite Eagle::ToSprite() const {
  int f = (anim_phase >= 0.0f && anim_phase <= kWingPhaseEnd) ? static_cast<int>(anim_phase) : 0;
  if (f < 0 || f > kLastWingFrame) f = 0;
  // Most of a wing frame is clear: the drawing layer draws only its visible part. Mirrored when
  // heading left.
  Sprite s;
  s.picture = eagle_fly[f];
  s.x = position.x;
  s.y = position.y;
  s.half_width = kSpriteHalfWidth;
  s.half_height = kSpriteHalfHeight;
  s.scale_x = heading_left ? -kSpriteScale : kSpriteScale;
  s.scale_y = kSpriteScale;
  s.lie = kPictureMirrored;
  return s;
}
