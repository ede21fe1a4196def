// A new hole's construction: its price, its digging, its end and its undoing.
#include "game/construction.h"

#include "math/frame_time.h"

namespace {

// The digging is done once its progress passes this (per cent).
constexpr float kConstructionDone = 100.0f;
// The price of a hole rises by a third of itself with every hole begun, up to this.
constexpr std::int32_t kDearestHole = 49;

}  // namespace

void StartConstruction(Hole& plot) {
  plot.state = HoleState::kUnderConstruction;
  game.n_carrots -= game.hole_price;
  game.hole_price += game.hole_price / 3;
  if (game.hole_price > kDearestHole) game.hole_price = kDearestHole;
}

void AdvanceConstruction(Hole& plot) {
  // building_delay seconds of digging, less the one the builder takes to settle.
  plot.progress += frame_seconds * kConstructionDone / (game.run.building_delay - 1.0f);
}

void FinishConstruction(Hole& plot) {
  if (plot.state == HoleState::kUnderConstruction && plot.progress > kConstructionDone) {
    plot.progress = 0.0f;
    plot.state = HoleState::kBuilt;
  }
}

void AbandonConstruction(Hole& plot) {
  plot.state = HoleState::kEmptyPlot;
  plot.progress = 0.0f;
}
