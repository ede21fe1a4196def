// The world's globals, the rabbit and hole records, a new game and the first game, the harvest and the bait glow.
#include "game/world.h"

#include <GL/gl.h>

#include <cstdlib>

#include "assets/texture_tables.h"
#include "fx/SpawnParticleFx.h"
#include "game/carrot_burst.h"
#include "gui/GUILab.h"
#include "math/Oscillator.h"
#include "math/blink.h"

// World containers: created empty before the frame loop, refilled by every new game.
std::vector<Carrot> carrots;
std::list<Rabbit> rabbits;
std::list<Eagle> eagles;
Hole holes[kHoleCount];
Hole* selection = nullptr;

// Counts up for the whole run; never reset.
std::uint32_t next_rabbit_serial = 0;

const std::int32_t hole_button_ids[kHoleCount] = {16, 31, 46, 61, 76, 91, 1};
const std::int32_t hole_marker_ids[kHoleCount] = {114, 115, 116, 117, 118, 119, 113};

// Tuning values: most are recomputed from the skill levels at the start of every game frame.
float building_delay = 15.0f;
float rabbits_speed = 30.0f;
float bait_safe_area = 100.0f;
float predator_speed = 30.0f;
std::int32_t holes_capacity = 3;
std::int32_t carrots_eval = 3;
std::int32_t rabbit_cost = 2;
std::int32_t develop_cost = 12;

// Skill levels persist until a new game puts them back; the prices never change.
namespace Skill {
std::int32_t speed = 0;
std::int32_t build = 0;
std::int32_t evasion = 0;
std::int32_t progeny = 0;
std::int32_t eval = 1;

std::int32_t speed_cost_x1 = 12, speed_cost_x2 = 25;
std::int32_t build_cost_x1 = 5, build_cost_x2 = 15;
std::int32_t evasion_cost_x1 = 15, evasion_cost_x2 = 30;
std::int32_t progeny_cost_x1 = 10, progeny_cost_x2 = 20;
std::int32_t eval_cost_x1 = 0, eval_cost_x2 = 35;
}  // namespace Skill

// Game counters: the store and the score go back to 0 at every new game; the record lasts the run.
std::int32_t n_carrots = 0;
std::int32_t user_score = 0;
std::int32_t user_record = 0;
std::int32_t n_predator = 0;
std::int32_t evasion_chance = 0;
std::int32_t mode = ToolMode::kMove;
bool game_over = false;
bool developer_mode = false;

Rabbit::Rabbit()
    : position(0.0f, 214.0f, 0.0f),
      direction(0.0f, 0.0f, 0.0f),
      destination(256.0f, 256.0f, 0.0f),
      carrot(nullptr),
      home(nullptr),
      returning(false),
      taken(false),
      done(false),
      resting(false),
      bait(false),
      taken_phase(0.0f),
      run_phase(0.0f),
      blink(false),
      blink_time(kBlinkOpenSeconds),
      serial(++next_rabbit_serial),
      picture(0) {
  run_phase = static_cast<float>(rand() % 6);
  taken_phase = static_cast<float>(rand() % 2);
}

Hole::Hole() : count(0), state(HoleState::kEmptyPlot), progress(0.0f), button_id(0) {}

bool null_rabbit(const Rabbit& rabbit) { return rabbit.done; }

// Ten carrots, each keeping its distance from the ones already standing. The storage is reserved
// first so that the array never moves under the rabbits' carrot pointers.
static void PlantField() {
  carrots.reserve(10);
  for (int i = 0; i < 10; ++i) {
    Carrot carrot;
    carrots.push_back(carrot);
  }
}

// Every game starts from the middle hole, built, with two rabbits inside and selected.
static void BuildStartHole() {
  constexpr int kStartHole = 3;
  holes[kStartHole].state = HoleState::kBuilt;
  holes[kStartHole].count = 2;
  selection = &holes[kStartHole];
}

void SetupFirstGame() {
  for (int i = 0; i < kHoleCount; ++i) {
    holes[i].button_id = hole_button_ids[i];
  }
  PlantField();
  BuildStartHole();
}

void NewGame() {
  SP_Fx.Reset();
  ResetCarrotsFX();
  n_carrots = 0;
  user_score = 0;
  // Eagles point at rabbits and rabbits at carrots: empty them in that order.
  eagles.clear();
  rabbits.clear();
  carrots.clear();
  n_predator = 0;
  develop_cost = 12;
  PlantField();
  for (Hole& hole : holes) {
    hole.state = HoleState::kEmptyPlot;
    hole.count = 0;
    hole.progress = 0.0f;
  }
  BuildStartHole();
  Skill::eval = 1;
  Skill::build = 0;
  Skill::evasion = 0;
  Skill::progeny = 0;
  Skill::speed = 0;
  game_over = false;
}

void ApplyHarvestRule() {
  for (const Carrot& carrot : carrots) {
    if (!carrot.collected || carrot.respawn_pending) {
      return;
    }
  }
  for (Carrot& carrot : carrots) {
    carrot.respawn_pending = true;
  }
  n_predator += 1;
}

void RenderBaitGlows() {
  // Pulses for the whole run, across games.
  static Oscillator alpha(0.35f, 0.75f, 1.0f);
  alpha.simulate();
  for (const Rabbit& rabbit : rabbits) {
    if (!rabbit.bait || rabbit.taken || rabbit.done) {
      continue;
    }
    GUILab::Button glow(glow_pattern, rabbit.position.x, rabbit.position.y - 15.0f,
                        bait_safe_area * 1.15f, 10.0f);
    QueueButtonDisplay(glow, 1.0f, 1.0f, 1.0f, alpha.signal());
  }
}
