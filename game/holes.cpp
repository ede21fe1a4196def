// The seven holes: their buttons kept in step every frame, rabbit counts, breeding and construction.
#include "game/holes.h"

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "game/construction.h"
#include "game/world.h"
#include "gui/layout.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "gui/screen_state.h"
#include "math/blink.h"
#include "math/interpolation.h"

using namespace InterfaceLayout;

namespace {
// A hole breeds from a pair of its own rabbits.
constexpr int kBreedingPair = 2;
// The progress bar's half width at no progress and at a finished construction.
constexpr float kBarEmptyHalfWidth = 0.5f;
constexpr float kBarFullHalfWidth = 12.5f;

bool ValidHole(int index) { return index >= 0 && index < kHoleCount; }

// A layout that failed to load has no buttons: the holes then have nothing to dress.
void SetIcon(int id, unsigned int icon) { SetButtonIcon(gui, id, icon); }
void SetHidden(int id, bool hidden) { SetButtonHidden(gui, id, hidden); }

// Asks the button itself rather than comparing an id with the frame's click event; a missing
// button counts as not clicked.
bool MarkerClicked(int id) {
  GUILab::Button* button = gui.GetButton(id);
  return button != nullptr && button->isClicked();
}
}  // namespace

// Example: 3 inside, 2 out running and 1 bait from this hole give 5. An index outside the holes
// gives 0.
int EstimateHoleRabbits(int index) {
  if (!ValidHole(index)) {
    return 0;
  }
  int n = game.holes[index].count;
  for (const Rabbit& rabbit : game.rabbits) {
    if (rabbit.home == index && !rabbit.bait && !rabbit.taken) {
      n += 1;
    }
  }
  return n;
}

// The state of a hole plays no part, so a builder whose home is still a plot under construction
// counts too.
int EstimateTotalRabbits() {
  int total = 0;
  for (int i = 0; i < kHoleCount; ++i) {
    total += EstimateHoleRabbits(i);
  }
  return total;
}

bool CanProcreate(int index) {
  if (!ValidHole(index)) {
    return false;
  }
  const Hole& hole = game.holes[index];
  // Rabbits out in the field take up room as well, since they come back: with a capacity of 6, 4
  // inside and 2 out leave no room. The pair itself must be inside, and carrots equal to the price
  // are enough.
  return hole.state == HoleState::kBuilt && hole.count >= kBreedingPair &&
         EstimateHoleRabbits(index) < game.run.holes_capacity && game.n_carrots >= game.run.rabbit_cost;
}

// Runs for each hole before the layout is queued and asked for its events, so both see this
// frame's icons and hidden flags. A hole's buttons are found by adding fixed offsets to its
// button_id.
void ManageHoleGraph(int index) {
  // One blink for every seated rabbit of every hole, driven by hole 0; lasts the whole run.
  bool& blink = game.run.hole_blink;
  float& next_blink = game.run.hole_next_blink;

  if (!ValidHole(index)) {
    return;
  }
  const Hole& hole = game.holes[index];
  const int b = hole.button_id;

  SetIcon(b + kHolePicture, game.selection == index ? GUI::hole[1] : GUI::hole[0]);
  SetIcon(b + kBreed, GUI::add);
  SetIcon(b + kSign, GUI::building[0]);
  SetIcon(b + kProgress, GUI::building[1]);

  // Stepping it on every call would run the blink seven times too fast. Hole 0 comes first in the
  // frame, so the other holes show the same state.
  if (index == 0) StepBlink(blink, next_blink);

  for (int i = 1; i <= kRabbitSlots; ++i) {
    SetIcon(b + RabbitSlot(i), blink ? rabbit_run[RabbitFrame::kSeatedBlinking] : rabbit_run[RabbitFrame::kSeated]);
  }
  SetHidden(b + kBreed, !CanProcreate(index));
  SetHidden(b + kHolePicture, hole.state == HoleState::kEmptyPlot);
  for (int k = 0; k < kHoleCount; ++k) {
    SetHidden(hole_marker_ids[k], game.holes[k].state != HoleState::kBuilt);
  }
  for (int k = 0; k < kHoleCount; ++k) {
    SetIcon(hole_marker_ids[k], game.selection == k ? GUI::target[1] : GUI::target[0]);
  }
  // Slot i shows from i rabbits inside on: a count of 3 shows slots 1 to 3. Rabbits beyond the
  // last slot are counted but not seen.
  for (int i = 1; i <= kRabbitSlots; ++i) {
    SetHidden(b + RabbitSlot(i), hole.count < i);
  }
  SetHidden(b + kSign, hole.state != HoleState::kUnderConstruction);
  SetHidden(b + kProgress, hole.state != HoleState::kUnderConstruction);
  if (GUILab::Button* bar = gui.GetButton(b + kProgress)) {
    bar->half_width = RateInterpole(kBarEmptyHalfWidth, kBarFullHalfWidth, hole.progress);
  }
}

void ManageHolesEvnt(int clicked) {
  for (int i = 0; i < kHoleCount; ++i) {
    Hole& hole = game.holes[i];
    // Digging advances in the rabbits' steps, later in the frame, so a hole dug to its end turns
    // built here one frame on. Its seated builder then finds it built at its next step and goes
    // inside as its first rabbit.
    FinishConstruction(hole);
    // Tested again at the click, because the field's click is handled after the button was shown
    // or hidden.
    if (clicked == hole.button_id + kBreed && CanProcreate(i)) {
      hole.count += 1;
      game.n_carrots -= game.run.rabbit_cost;
      PlaySound(GameSound::kBreed);
    }
  }
  for (int k = 0; k < kHoleCount; ++k) {
    if (MarkerClicked(hole_marker_ids[k]) && game.holes[k].state == HoleState::kBuilt) {
      game.selection = k;
    }
  }
}

void ManageHolesSct(int hovered) {
  for (int i = 0; i < kHoleCount; ++i) {
    if (hovered == game.holes[i].button_id + kBreed && CanProcreate(i)) {
      screens.cursor = Cursor::spawn;
    }
  }
}
