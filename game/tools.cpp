// The player's tools: move, build and sacrifice, their buttons and keys, the build highlight, the cursor picture.
#include "game/tools.h"

#include <algorithm>

#include "assets/texture_tables.h"
#include "game/construction.h"
#include "game/holes.h"
#include "game/world.h"
#include "gui/layout.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "gui/screen_state.h"
#include "math/oscillator.h"

using namespace InterfaceLayout;

namespace {

// Horizontal bands of the screen, exclusive bounds, in layout units.
constexpr float kCarrotBandLow = 192, kCarrotBandHigh = 240, kBaitBandHigh = 230, kHoleBandHigh = 157;
bool InCarrotBand(int Y) { return Y > kCarrotBandLow && Y < kCarrotBandHigh; }
bool InBaitBand(int Y) { return Y > kCarrotBandLow && Y < kBaitBandHigh; }
bool InHoleBand(int Y) { return Y < kHoleBandHigh; }

int SelectedCount() { return SelectedHole() ? SelectedHole()->count : 0; }

// The hole's picture button answers the pointer even while hidden (an empty plot).
bool PointerOverHole(const Hole& hole) {
  GUILab::Button* b = gui.GetButton(hole.button_id);
  return b && b->isHovered();
}

// Where the hole stands: game data, placed at start-up.
float HoleX(const Hole& hole) {
  const std::int32_t i = HoleIndex(&hole);
  return i == kNoHole ? 0.0f : game.run.hole_x[i];
}

// The first other built hole with room under the pointer, the move tool's second target; or null.
Hole* MoveTargetHole() {
  for (int j = 0; j < kHoleCount; ++j) {
    Hole& h = game.holes[j];
    if (h.state == HoleState::kBuilt && &h != SelectedHole() && EstimateHoleRabbits(j) < game.run.holes_capacity &&
        PointerOverHole(h)) {
      return &h;
    }
  }
  return nullptr;
}

bool CarrotIsTargeted(const Carrot& c) {
  for (const Rabbit& r : game.rabbits) {
    if (CarrotAt(r.carrot) == &c) return true;
  }
  return false;
}

// A rabbit leaves the selected hole from its picture button; the hole has one fewer inside.
void SendRabbit(Hole* home, Carrot* carrot, float destination_x, bool bait) {
  Rabbit r;
  r.position.x = HoleX(*SelectedHole());
  r.home = HoleIndex(home);
  r.carrot = CarrotIndex(carrot);
  r.destination.x = destination_x;
  r.bait = bait;
  game.rabbits.push_back(r);
  SelectedHole()->count -= 1;
}

void MoveAction(int Y) {
  if (InCarrotBand(Y)) {
    for (Carrot& c : game.carrots) {
      if (CarrotIsTargeted(c)) continue;
      if (c.PointerOver()) {
        SendRabbit(SelectedHole(), &c, c.position.x, false);  // a forager
        return;
      }
    }
  } else if (InHoleBand(Y)) {
    if (Hole* h = MoveTargetHole()) SendRabbit(h, nullptr, HoleX(*h), false);  // a mover
  }
}

void BuildAction() {
  if (game.n_carrots < game.hole_price) return;
  Hole* q = nullptr;
  for (Hole& h : game.holes) {
    if (PointerOverHole(h)) {
      q = &h;
      break;
    }
  }
  if (!q || q->state != HoleState::kEmptyPlot) return;
  for (const Rabbit& r : game.rabbits) {
    if (HoleAt(r.home) == q) return;
  }
  SendRabbit(q, nullptr, HoleX(*q), false);  // a builder
  StartConstruction(*q);
  game.run.mode = ToolMode::kMove;
}

void SacrificeAction(int X, int Y) {
  if (!InBaitBand(Y)) return;
  SendRabbit(SelectedHole(), nullptr, static_cast<float>(X), true);  // a bait
  game.run.mode = ToolMode::kMove;
}

}  // namespace

void GameTapTargets(std::vector<TapTarget>& out) {
  AddButtonTargets(gui, {kHelp, kMoveTool, kSacrificeTool, kBuildTool, kSkills, kBack}, false, out);
  std::vector<int> shown;  // markers of built burrows, breed buttons that show
  for (int k = 0; k < kHoleCount; ++k) {
    shown.push_back(hole_marker_ids[k]);
    shown.push_back(game.holes[k].button_id + kBreed);
  }
  AddButtonTargets(gui, shown, false, out);
  if (game.game_over || SelectedCount() <= 0) return;
  std::vector<int> plots;  // hole pictures, answering while hidden over an empty plot
  switch (game.run.mode) {
    case ToolMode::kMove:
      for (const Carrot& c : game.carrots) {
        if (c.collected || CarrotIsTargeted(c)) continue;
        out.push_back({c.position.x - kCarrotHalfWidth, kCarrotBandLow, c.position.x + kCarrotHalfWidth, kCarrotBandHigh});
      }
      for (int j = 0; j < kHoleCount; ++j) {
        const Hole& h = game.holes[j];
        if (h.state == HoleState::kBuilt && &h != SelectedHole() && EstimateHoleRabbits(j) < game.run.holes_capacity) {
          plots.push_back(h.button_id);
        }
      }
      break;
    case ToolMode::kBuild:
      if (game.n_carrots < game.hole_price) break;
      for (const Hole& h : game.holes) {
        if (h.state == HoleState::kEmptyPlot) plots.push_back(h.button_id);
      }
      break;
    case ToolMode::kSacrifice:
      out.push_back({0, kCarrotBandLow, 512, kBaitBandHigh});
      break;
    default:
      break;
  }
  // Only the part of a burrow's picture inside the band where its clicks count.
  std::vector<TapTarget> burrows;
  AddButtonTargets(gui, plots, true, burrows);
  for (TapTarget& t : burrows) {
    t.y1 = std::min(t.y1, kHoleBandHigh);
    if (t.y1 > t.y0) out.push_back(t);
  }
}

void UpdateToolIcons() {
  if (!SelectedHole()) return;
  const auto shown = [](bool current) { return current ? ToolIcon::kSelected : ToolIcon::kNormal; };
  SetButtonIcon(gui, kMoveTool, GUI::move[shown(game.run.mode == ToolMode::kMove)]);
  SetButtonIcon(gui, kSacrificeTool, GUI::sacrifice[shown(game.run.mode == ToolMode::kSacrifice)]);
  SetButtonIcon(gui, kBuildTool, GUI::build[shown(game.run.mode == ToolMode::kBuild)]);
  if (SelectedHole()->count < 1) {
    SetButtonIcon(gui, kMoveTool, GUI::move[ToolIcon::kDisabled]);
    SetButtonIcon(gui, kSacrificeTool, GUI::sacrifice[ToolIcon::kDisabled]);
  }
  if (SelectedHole()->count < 1 || game.n_carrots < game.hole_price) {
    SetButtonIcon(gui, kBuildTool, GUI::build[ToolIcon::kDisabled]);
  }
}

void FieldClick(const InputSnapshot& in, bool& lmp) {
  const int X = in.x, Y = in.y;
  if (!in.down || game.game_over) {
    lmp = false;
    return;
  }
  // Only the first frame of a press acts, whether or not anything happened. A press that began
  // on another screen (the menu's play button lies over the carrot row) is already used: the
  // frame's "pressed" tells the first frame of a press from one held since before.
  if (!lmp && !in.pressed) {
    lmp = true;
  }
  if (!lmp && SelectedHole() && SelectedHole()->count > 0) {
    switch (game.run.mode) {
      case ToolMode::kMove: MoveAction(Y); break;
      case ToolMode::kBuild: BuildAction(); break;
      case ToolMode::kSacrifice: SacrificeAction(X, Y); break;
      default: break;
    }
  }
  lmp = true;
}

void SwitchTool(int clicked, const InputSnapshot& in) {
  if (clicked == kMoveTool || in.r_pressed) game.run.mode = ToolMode::kMove;
  if (clicked == kSacrificeTool || in.b_pressed) game.run.mode = ToolMode::kSacrifice;
  if (clicked == kBuildTool || in.g_pressed) game.run.mode = ToolMode::kBuild;

  if (game.game_over) game.run.mode = ToolMode::kMove;
  if (game.run.mode == ToolMode::kSacrifice && SelectedHole() && SelectedHole()->count < 1) game.run.mode = ToolMode::kMove;
  if (game.run.mode == ToolMode::kBuild && SelectedHole() && (SelectedHole()->count <= 0 || game.n_carrots < game.hole_price)) {
    game.run.mode = ToolMode::kMove;
  }
}

void HighlightEmptyPlots(Oscillator& signal) {
  if (game.run.mode != ToolMode::kBuild || !SelectedHole()) return;
  // The empty plots pulse; the one under the pointer lights up green. The pulse advances once per
  // empty plot, so its speed follows the number of plots left.
  for (Hole& h : game.holes) {
    if (h.state != HoleState::kEmptyPlot) continue;
    signal.simulate();
    GUILab::Button* b = gui.GetButton(h.button_id);
    if (!b) continue;
    GUILab::Button shown = *b;
    shown.hidden = false;
    if (b->isHovered()) {
      QueueButtonDisplay(shown, 0.5f, 1.0f, 0.5f, 1.0f);
    } else {
      QueueButtonDisplay(shown, 1.0f, 1.0f, 1.0f, signal.signal());
    }
    b->hidden = true;
  }
}

void SkillsButtonCursor(int hovered) {
  if (hovered == kSkills && !game.game_over) screens.cursor = Cursor::skill;
}

void ChooseCursor(int Y) {
  if (SelectedCount() <= 0) return;
  if (game.run.mode == ToolMode::kSacrifice && InBaitBand(Y)) screens.cursor = Cursor::bait;
  if (game.run.mode == ToolMode::kBuild && game.n_carrots >= game.hole_price) screens.cursor = Cursor::build;
  if (!game.game_over && game.run.mode == ToolMode::kMove) {
    if (InCarrotBand(Y)) {
      for (Carrot& c : game.carrots) {
        if (c.PointerOver()) {
          screens.cursor = Cursor::take;
          break;
        }
      }
    }
    if (InHoleBand(Y) && MoveTargetHole()) screens.cursor = Cursor::hole;
  }
}
