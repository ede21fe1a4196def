// The carrot burst: carrots fly from a hole to the counter and credit the store when the last arrives.
#include "game/carrot_burst.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/frame_draws.h"
#include "draw/sprite.h"
#include "game/world.h"
#include "math/frame_time.h"
#include "math/interpolation.h"
#include "math/random.h"

namespace {
const vector3f kCounterPoint(51.0f, 26.0f, 0.0f);  // bottom left, by the carrot counter
const float kFlightSpeed = 400.0f;                 // units per second
const float kArrivalRadius = 5.0f;
}  // namespace

SpawnCarrotFX::CarrotParticle::CarrotParticle()
    : position(0.0f, 0.0f, 0.0f),
      alpha(1.0f),
      angle(0.0f),
      spin(0.0f),
      counterclockwise(false),
      alive(true) {
  // All three draws come from the game's shared random stream, so their order and number also
  // decide what every later draw gets.
  spin = rand_intvf(game.run.random, 12.0f, 180.0f, 1.0f);
  angle = static_cast<float>(RandomBelow(game.run.random, 360));
  counterclockwise = RandomBelow(game.run.random, 2) != 0;
}

void SpawnCarrotFX::CarrotParticle::Simulate() {
  vector3f d = kCounterPoint - position;
  // Distance is taken before the move, so a carrot that steps inside the arrival radius is marked
  // arrived on its next frame.
  const float dist = d.length();
  if (dist > 0.0f) {
    d.normalize();
  }
  if (dist < kArrivalRadius) {
    alive = false;
  }
  alpha = std::clamp(RateInterpole(1.0f, 0.0f, GetRate(kArrivalRadius, dist)), 0.0f, 1.0f);
  angle += spin * frame_seconds;
  // A long frame could carry the carrot past the counter and back again without ever coming
  // within the arrival radius: a step that would land it that far beyond stops on the counter.
  const float step = frame_seconds * kFlightSpeed;
  // With a frame of 0.1 s the step is 40 units. From 30 away it would overshoot by 10, so the
  // carrot is put on the counter and the next frame finds it at distance 0; from 37 away it
  // overshoots by 3, still inside the radius, and moves normally.
  if (step - dist >= kArrivalRadius) {
    position = kCounterPoint;
  } else {
    position += d * frame_seconds * kFlightSpeed;
  }
}

Sprite SpawnCarrotFX::CarrotParticle::ToSprite() const {
  Sprite s;
  s.picture = carrot_pattern;
  s.x = position.x;
  s.y = position.y;
  s.half_width = s.half_height = 12.0f;
  s.angle = counterclockwise ? angle : -angle;
  s.lie = kPictureMirrored;
  s.colour[3] = alpha;
  return s;
}

SpawnCarrotFX::SpawnCarrotFX(vector3f origin_)
    : particles(), origin(origin_), spawn_timer(0.2f), finished(false) {}

bool SpawnCarrotFX::EOS() { return finished; }

bool SpawnCarrotFX::Update(std::vector<Sprite>* sprites) {
  if (finished) {
    return false;
  }
  spawn_timer += frame_seconds;
  // Arrived carrots stay in the list, so its size counts launches rather than carrots in flight.
  // The timer starts at 0.2, past the 0.05 wait, so the first update launches at once; later ones
  // launch at most one carrot a frame.
  if (spawn_timer > 0.05f && static_cast<long>(particles.size()) < static_cast<long>(game.run.carrots_eval)) {
    CarrotParticle particle;
    const float dx = rand_intvf(game.run.random, -20.0f, 20.0f, 10.0f);
    const float dy = rand_intvf(game.run.random, -20.0f, 20.0f, 10.0f);
    particle.position = origin + vector3f(dx, dy, 0.0f);
    particles.push_back(particle);
    spawn_timer = 0.0f;
    finished = false;
  }
  // Assumed finished until the loop below meets a carrot still flying.
  if (!particles.empty()) {
    finished = true;
  }
  for (CarrotParticle& particle : particles) {
    if (particle.alive) {
      particle.Simulate();
      if (particle.alpha > 0.0f) sprites->push_back(particle.ToSprite());
    }
    // Tested again because Simulate may have just ended the flight.
    if (particle.alive) {
      finished = false;
    }
  }
  if (finished) {
    PlaySound(GameSound::kCarrots);
    // Credited once: the early return above stops any later update from getting here.
    game.n_carrots += game.run.carrots_eval;
  }
  return true;
}

void SpawnCarrotsFX(vector3f origin) { game.spawn_carrots_fx.push_back(SpawnCarrotFX(origin)); }

bool carrot_fx_EOS(SpawnCarrotFX& burst) { return burst.EOS(); }

void UpdateCarrotsFX() {
  // Finished bursts go before the updates, so one that ends in this frame still has its last
  // sprites queued and is dropped on the next call.
  game.spawn_carrots_fx.remove_if(carrot_fx_EOS);
  for (SpawnCarrotFX& burst : game.spawn_carrots_fx) {
    std::vector<Sprite> sprites;
    if (burst.Update(&sprites)) QueueDraw(BlendedSprites{carrot_pattern, std::move(sprites)});
  }
}

void ResetCarrotsFX() { game.spawn_carrots_fx.clear(); }
