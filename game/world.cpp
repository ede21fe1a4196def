// The game's state, the rabbit and hole records, a new game and the first game, the harvest and the bait glow.
#include "game/world.h"

#include <cstdlib>
#include <utility>

#include "assets/texture_tables.h"
#include "fx/effect_pool.h"
#include "game/carrot_burst.h"
#include "gui/layout.h"
#include "gui/layouts.h"
#include "math/oscillator.h"
#include "math/blink.h"

GameState game;

const std::int32_t hole_button_ids[kHoleCount] = {16, 31, 46, 61, 76, 91, 1};
const std::int32_t hole_marker_ids[kHoleCount] = {114, 115, 116, 117, 118, 119, 113};

Rabbit::Rabbit()
    : position(0.0f, 214.0f, 0.0f),
      direction(0.0f, 0.0f, 0.0f),
      destination(256.0f, 256.0f, 0.0f),
      carrot(kNoCarrot),
      home(kNoHole),
      returning(false),
      taken(false),
      done(false),
      resting(false),
      bait(false),
      taken_phase(0.0f),
      run_phase(0.0f),
      blink(false),
      blink_time(kBlinkOpenSeconds),
      serial(0),
      picture(0) {
  // Serials count up for the whole run; wrapping around, they skip the one that means no rabbit.
  serial = ++game.run.next_rabbit_serial;
  if (serial == kNoRabbit) serial = ++game.run.next_rabbit_serial;
  run_phase = static_cast<float>(RandomBelow(game.run.random, 6));
  taken_phase = static_cast<float>(RandomBelow(game.run.random, 2));
}

Hole::Hole() : count(0), state(HoleState::kEmptyPlot), progress(0.0f), button_id(0) {}

bool rabbit_finished(const Rabbit& rabbit) { return rabbit.done; }

Hole* HoleAt(std::int32_t index) { return index >= 0 && index < kHoleCount ? &game.holes[index] : nullptr; }

Carrot* CarrotAt(std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < game.carrots.size() ? &game.carrots[index] : nullptr;
}

Rabbit* RabbitWithSerial(std::uint32_t serial) {
  if (serial == kNoRabbit) return nullptr;
  for (Rabbit& r : game.rabbits) {
    if (r.serial == serial) return &r;
  }
  return nullptr;
}

std::int32_t HoleIndex(const Hole* hole) {
  for (int i = 0; i < kHoleCount; ++i) {
    if (hole == &game.holes[i]) return i;
  }
  return kNoHole;
}

std::int32_t CarrotIndex(const Carrot* carrot) {
  for (std::size_t i = 0; i < game.carrots.size(); ++i) {
    if (carrot == &game.carrots[i]) return static_cast<std::int32_t>(i);
  }
  return kNoCarrot;
}

// Ten carrots, each keeping its distance from the ones already standing. The storage is reserved
// first so that the array never moves under the rabbits' carrot pointers.
static void PlantField() {
  game.carrots.reserve(10);
  for (int i = 0; i < 10; ++i) {
    Carrot carrot;
    game.carrots.push_back(carrot);
  }
}

// Every game starts from the middle hole, built, with two rabbits inside and selected.
static void BuildStartHole() {
  constexpr int kStartHole = 3;
  game.holes[kStartHole].state = HoleState::kBuilt;
  game.holes[kStartHole].count = 2;
  game.selection = kStartHole;
}

static void WriteHoleButtons() {
  for (int i = 0; i < kHoleCount; ++i) {
    game.holes[i].button_id = hole_button_ids[i];
  }
}

void SeedGame(std::uint32_t seed) {
  SeedStream(game.run.random, seed);
  // Another sequence than the game's, so that the two never walk in step.
  SeedStream(effects_random, seed ^ 0x5EEDF00Du);
}

void PlaceHoles() {
  for (int i = 0; i < kHoleCount; ++i) {
    const GUILab::Button* b = gui.GetButton(hole_button_ids[i]);
    game.run.hole_placed[i] = b != nullptr;
    game.run.hole_x[i] = b ? b->position.x : 0.0f;
  }
}

void SetupFirstGame() {
  PlaceHoles();
  WriteHoleButtons();
  PlantField();
  BuildStartHole();
}

void NewGame() {
  SP_Fx.Reset();
  // A fresh game; the run's part goes on. The old world goes in one assignment, so no rabbit
  // outlives the carrots and holes it points at.
  GameState fresh;
  fresh.run = game.run;
  // The field keeps its storage, reserved once for the run.
  fresh.carrots = std::move(game.carrots);
  fresh.carrots.clear();
  game = std::move(fresh);
  WriteHoleButtons();
  PlantField();
  BuildStartHole();
}

void ApplyHarvestRule() {
  for (const Carrot& carrot : game.carrots) {
    if (!carrot.collected || carrot.respawn_pending) {
      return;
    }
  }
  for (Carrot& carrot : game.carrots) {
    carrot.respawn_pending = true;
  }
  game.n_predator += 1;
}

void RenderBaitGlows() {
  // Pulses for the whole run, across games.
  Oscillator& alpha = game.run.glow_alpha;
  alpha.simulate();
  for (const Rabbit& rabbit : game.rabbits) {
    if (!rabbit.bait || rabbit.taken || rabbit.done) {
      continue;
    }
    GUILab::Button glow(glow_pattern, rabbit.position.x, rabbit.position.y - 15.0f,
                        game.run.bait_safe_area * 1.15f, 10.0f);
    QueueButtonDisplay(glow, 1.0f, 1.0f, 1.0f, alpha.signal());
  }
}
