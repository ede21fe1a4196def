// How busy the game is, read from the world: built and full burrows, rabbits out, eagles, effects and bursts.
#include "stress/stress_state.h"

#include <cstdio>

#include "fx/effect_pool.h"
#include "game/carrot_burst.h"
#include "game/holes.h"
#include "game/world.h"

namespace {
// A burrow counts only when it is built and its estimated rabbits reach the run's capacity, so an
// undug plot keeps the total below kHoleCount.
int FullHoles() {
  int n = 0;
  for (int i = 0; i < kHoleCount; ++i) {
    if (game.holes[i].state == HoleState::kBuilt && EstimateHoleRabbits(i) >= game.run.holes_capacity) ++n;
  }
  return n;
}
}  // namespace

int LiveEffects() { return static_cast<int>(SP_Fx.effects.size()); }
int LiveBursts() { return static_cast<int>(game.spawn_carrots_fx.size()); }

// All three conditions must hold in the same call: with every burrow full and 60 rabbits out, 19
// eagles still give false.
bool StressReached() { return FullHoles() == kHoleCount && game.rabbits.size() >= 60 && game.eagles.size() >= 20; }

std::string DescribeStress() {
  char line[256];
  // snprintf cuts a longer line to 255 characters and ends it, and the return copies the local
  // buffer into a string.
  std::snprintf(line, sizeof line,
                "%d of %d burrows full, %zu rabbits out, %zu eagles, %d effects, %d bursts, score %d, record %d",
                FullHoles(), kHoleCount, game.rabbits.size(), game.eagles.size(), LiveEffects(), LiveBursts(),
                static_cast<int>(game.user_score), static_cast<int>(game.run.user_record));
  return line;
}
