// A seeded game's first draws as text, for the desktop test and the browser build's check alike.
#include "support/seeded_game.h"

#include <cstdio>
#include <string>

#include "game/world.h"
#include "math/random.h"

namespace {
// SeededGameText reseeds and starts a new game for each seed, then appends its values through this
// formatter in a fixed order, so two builds' texts can be compared whole. Every value travels as a
// double, and arguments the format does not use are ignored.
std::string Line(const char* format, double a, double b = 0.0, double c = 0.0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}
}  // namespace

std::string SeededGameText() {
  std::string text;
  for (unsigned seed : {7u, 11u}) {
    SeedGame(seed);
    NewGame();
    text += Line("seed %.0f\n", seed);
    for (const Carrot& c : game.carrots) text += Line("carrot x %.0f regrow %.1f\n", c.position.x, c.regrow_time);
    for (int i = 0; i < 3; ++i) {
      // Built anew on each pass, so the three lines come from three separate constructions.
      const Rabbit r;
      text += Line("rabbit run %.0f taken %.0f\n", r.run_phase, r.taken_phase);
    }
    for (int i = 0; i < 3; ++i) {
      const Eagle e;
      text += Line("eagle left %.0f delay %.1f wings %.0f\n", e.heading_left ? 1.0 : 0.0, e.delay, e.anim_phase);
    }
    for (int i = 0; i < 3; ++i) text += Line("effects %.0f\n", NextRandom(effects_random));
  }
  return text;
}
