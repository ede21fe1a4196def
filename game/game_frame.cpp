// The game frame pass: skills to tuning values, clicks and keys, entities, counters and hints; the update, then the draw.
#include "game/game_frame.h"

#include <utility>
#include <vector>

#include "assets/texture_tables.h"
#include "draw/frame_draws.h"
#include "fx/effect_pool.h"
#include "game/carrot_burst.h"
#include "game/eagles.h"
#include "game/hints.h"
#include "game/holes.h"
#include "game/score.h"
#include "game/screen_buttons.h"
#include "game/skill_table.h"
#include "game/tools.h"
#include "game/world.h"
#include "gui/layout.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "math/oscillator.h"

namespace {

// Developer mode's purse, refilled every frame.
constexpr std::int32_t kDeveloperCarrots = 999;

// The price of a breeding, in black over the breed button of every hole that can breed.
void BreedingPrices() {
  for (int i = 0; i < kHoleCount; ++i) {
    if (!CanProcreate(i)) continue;
    GUILab::Button* b = gui.GetButton(game.holes[i].button_id + InterfaceLayout::kBreed);
    if (!b) continue;
    QueueText(b->position.x - 2.0f, b->position.y - 4.75f, 4, true, Rgba{0.0f, 0.0f, 0.0f, 1.0f}, "%d",
              game.run.rabbit_cost);
  }
}

}  // namespace

void UpdateWorld() {
  ApplyHarvestRule();
  for (Carrot& c : game.carrots) {
    // A carrot that regrows in this frame shows from the next one on.
    const bool standing = !c.collected;
    c.Update();
    if (standing) QueueDraw(c.ToSprite());
  }
  // Finished rabbits leave the game; no eagle may keep hold of one.
  for (Rabbit& r : game.rabbits) {
    if (r.done) EraseTarget(&r);
  }
  game.rabbits.remove_if(rabbit_finished);
  StepRabbits();
  QueueDraw(SpriteRun{RabbitSprites()});
  for (Eagle& e : game.eagles) {
    if (e.Update()) QueueDraw(e.ToSprite());
  }
  while (static_cast<std::int64_t>(game.eagles.size()) < game.n_predator) game.eagles.push_back(Eagle());
}

void UpdateGameFrame(const InputSnapshot& in) {
  // The frame pass's clocks and oscillators are the run's (RunState): they go on across games.
  RunState& run = game.run;

  ApplySkills();
  if (game.run.developer_mode) {
    game.n_carrots = kDeveloperCarrots;
    MaxAllSkills();
  }

  UpdateToolIcons();
  for (int i = 0; i < kHoleCount; ++i) ManageHoleGraph(i);
  QueueLayoutDisplay(gui);
  const int clicked = gui.Event(GUILab::kClick);
  const int hovered = gui.Event(GUILab::kHover);

  const int X = in.x, Y = in.y;

  FieldClick(in, run.press_used);
  ManageHolesEvnt(clicked);
  ManageHolesSct(hovered);
  SwitchTool(clicked, in);
  ScreenButtons(clicked, in);
  SkillsButtonCursor(hovered);
  HighlightEmptyPlots(run.plots_signal);

  RenderBaitGlows();

  QueueDraw(BlendedSpan{true});
  UpdateWorld();
  QueueDraw(BlendedSpan{false});

  PaceEagles();

  if (game.run.developer_mode) {
    QueueText(256, 300, 4, true, Rgba{}, "x(%d) y(%d) k_id(%d)", X, Y, in.key);
  }

  CapStore();
  QueueCarrotCounter();
  DecideGameOver(run.go_tl);
  QueueGameOverFade(run.go_tl);
  ChooseCursor(Y);
  BreedingPrices();
  SP_Fx.Update();
  UpdateCarrotsFX();
  QueueRecordLines(UpdateRecord());
  HintsStep(run.game_tl, run.hint_oscillator);
}

