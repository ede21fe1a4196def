// The carrot burst: little carrots flying from a hole to the counter, crediting the store on arrival.
#pragma once

#include <list>
#include <vector>

#include "draw/sprite.h"
#include "math/vector3.h"

// One burst, started when a forager brings a carrot home.
struct SpawnCarrotFX {
  // One flying carrot.
  struct CarrotParticle {
    vector3f position;      // current position, layout units
    float alpha;            // opacity 0..1
    float angle;            // degrees
    float spin;             // degrees per second
    bool counterclockwise;  // rotate by +angle, else by -angle
    bool alive;             // still flying

    CarrotParticle();  // draws spin, angle, then the turning sense
    void Simulate();   // one frame of flight towards the counter
    Sprite ToSprite() const;  // the flying carrot, turned and fading
  };

  std::list<CarrotParticle> particles;  // launch order
  vector3f origin;                      // where the carrots start
  float spawn_timer;                    // seconds since the last launch; 0.2 at first
  bool finished;                        // every carrot has arrived and the store was credited

  explicit SpawnCarrotFX(vector3f origin);
  bool EOS();  // end of the burst: every carrot has arrived and the store was credited
  // One frame: launch, fly, credit when the last one arrives. The flying carrots still to be seen go into sprites; false when the burst
  // has finished already (nothing to draw). Makes no GL call.
  bool Update(std::vector<Sprite>* sprites);
};

// The active carrot bursts are GameState::spawn_carrots_fx (game/world.h), in start order; a new
// game starts without any. (Despite "spawn", these are the bursts flying to the counter; the
// sprouting of a carrot in the field is the effect FX::spawn.)

void SpawnCarrotsFX(vector3f origin);      // starts a burst at origin
void UpdateCarrotsFX();                    // drops finished bursts, advances the rest and queues their draws
void ResetCarrotsFX();                     // drops every burst, crediting nothing
bool carrot_fx_EOS(SpawnCarrotFX& burst);  // the removal predicate
