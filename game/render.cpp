// The game frame pass: skills to tuning values, clicks and keys, entities, counters and hints; the update, then the draw.
#include "game/render.h"

#include <GL/gl.h>

#include <utility>
#include <vector>

#include "assets/texture_tables.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "draw/sprite.h"
#include "draw/text.h"
#include "fx/SpawnParticleFx.h"
#include "game/carrot_burst.h"
#include "game/eagles.h"
#include "game/hints.h"
#include "game/holes.h"
#include "game/score.h"
#include "game/screen_buttons.h"
#include "game/tools.h"
#include "game/world.h"
#include "gui/GUILab.h"
#include "gui/input_state.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "math/Oscillator.h"
#include "math/interpolation.h"

namespace {

// A skill's levels are 0 to kTopSkillLevel; each tuning table holds one value a level.
constexpr std::int32_t kTopSkillLevel = 2;
constexpr int kSkillLevels = kTopSkillLevel + 1;
// The eagles patrol at the slowest speed at no score and speed up with it, to the fastest from
// kScoreAtFastest on (units a second).
constexpr float kSlowestPredator = 30.0f;
constexpr float kFastestPredator = 90.0f;
constexpr float kScoreAtFastest = 100.0f;
// Developer mode's purse, refilled every frame.
constexpr std::int32_t kDeveloperCarrots = 999;

// The skill levels bought in the shop become the tuning values; an unknown level changes nothing.
void ApplySkills() {
  static const float kBuildingDelay[kSkillLevels] = {15.0f, 10.0f, 5.0f};
  static const float kRabbitsSpeed[kSkillLevels] = {30.0f, 60.0f, 90.0f};
  static const std::int32_t kEvasion[kSkillLevels] = {0, 25, 50};
  static const std::int32_t kCapacity[kSkillLevels] = {3, 6, 9};
  static const std::int32_t kEval[kSkillLevels] = {1, 2, 3};
  auto level_ok = [](std::int32_t level) { return level >= 0 && level <= kTopSkillLevel; };
  if (level_ok(Skill::build)) building_delay = kBuildingDelay[Skill::build];
  if (level_ok(Skill::speed)) rabbits_speed = kRabbitsSpeed[Skill::speed];
  if (level_ok(Skill::evasion)) evasion_chance = kEvasion[Skill::evasion];
  if (level_ok(Skill::progeny)) holes_capacity = kCapacity[Skill::progeny];
  if (level_ok(Skill::eval)) carrots_eval = kEval[Skill::eval];
}

// The price of a breeding, in black over the breed button of every hole that can breed.
void BreedingPrices() {
  for (int i = 0; i < kHoleCount; ++i) {
    if (!CanProcreate(i)) continue;
    GUILab::Button* b = gui.GetButton(holes[i].button_id + InterfaceLayout::kBreed);
    if (!b) continue;
    QueueDraw([x = b->position.x, y = b->position.y, cost = rabbit_cost] {
      GLState::Color(0.0f, 0.0f, 0.0f, 1.0f);
      glPrintText(x - 2.0f, y - 4.75f, 4, true, "%d", cost);
      GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
    });
  }
}

// The span of the field's sprites: blended over what is drawn, writing no depth.
void QueueBlendedSpan(bool on) {
  QueueDraw([on] {
    if (on) {
      GLState::Enable(GL_BLEND);
      GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      GLState::DepthMask(false);
    } else {
      GLState::DepthMask(true);
      GLState::Disable(GL_BLEND);
    }
  });
}

}  // namespace

void UpdateWorld() {
  ApplyHarvestRule();
  for (Carrot& c : carrots) {
    // A carrot that regrows in this frame shows from the next one on.
    const bool standing = !c.collected;
    c.Update();
    if (standing) QueueDraw([s = c.ToSprite()] { DrawSprite(s); });
  }
  // Finished rabbits leave the game; no eagle may keep hold of one.
  for (Rabbit& r : rabbits) {
    if (r.done) EraseTarget(&r);
  }
  rabbits.remove_if(null_rabbit);
  StepRabbits();
  QueueDraw([sprites = RabbitSprites()] { DrawSprites(sprites); });
  for (Eagle& e : eagles) {
    if (e.Update()) QueueDraw([s = e.ToSprite()] { DrawSprite(s); });
  }
  while (static_cast<std::int64_t>(eagles.size()) < n_predator) eagles.push_back(Eagle());
}

void UpdateGameFrame() {
  // Frame-pass state; lives for the whole run, across games.
  static Hole* prev_selection = selection;
  static bool lmp = false;                       // the current press has been used
  static Oscillator signal(0.3f, 0.5f, 0.5f);    // pulse of the empty plots in build mode
  static float go_tl = 0.0f;                     // game-over fade clock
  static float game_tl = 0.0f;                   // time the game has run, counted up to 1 s
  static Oscillator hint_oscillator(0.5f, 1.0f, 6.0f);

  ApplySkills();
  if (developer_mode) {
    n_carrots = kDeveloperCarrots;
    Skill::speed = Skill::build = Skill::evasion = Skill::progeny = Skill::eval = kTopSkillLevel;
  }

  UpdateToolIcons();
  for (int i = 0; i < kHoleCount; ++i) ManageHoleGraph(i);
  QueueLayoutDisplay(gui);
  const int clicked = gui.Event(GUILab::kClick);
  const int hovered = gui.Event(GUILab::kHover);
  prev_selection = selection;  // the selection as this frame found it; nothing reads it yet
  (void)prev_selection;

  int X = 0, Y = 0;
  // The picture's size as the frame gave it to the GUI (the window's 16:9 box).
  PointerInLayoutUnits(static_cast<float>(GUILab_inf::device_w), static_cast<float>(GUILab_inf::device_h), X, Y);

  FieldClick(X, Y, lmp);
  ManageHolesEvnt(clicked);
  ManageHolesSct(hovered);
  SwitchTool(clicked);
  ScreenButtons(clicked);
  SkillsButtonCursor(hovered);
  HighlightEmptyPlots(signal);

  RenderBaitGlows();

  QueueBlendedSpan(true);
  UpdateWorld();
  QueueBlendedSpan(false);

  predator_speed =
      RateInterpole(kSlowestPredator, kFastestPredator, GetRate(static_cast<float>(user_score), kScoreAtFastest));

  if (developer_mode) {
    QueueDraw([X, Y, key = kp] { glPrintText(256, 300, 4, true, "x(%d) y(%d) k_id(%d)", X, Y, key); });
  }

  CarrotCounter();
  GameOverStep(go_tl);
  ChooseCursor(Y);
  BreedingPrices();
  SP_Fx.Update();
  UpdateCarrotsFX();
  RecordStep();
  HintsStep(game_tl, hint_oscillator);
}

void DrawGameFrame() { DrawQueued(); }

void Render() {
  UpdateGameFrame();
  DrawGameFrame();
}
