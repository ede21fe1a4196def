// Holes: who belongs to a hole, breeding, the hole buttons, the shared blink, selection and the cursor.
#include "app/frame.h"
#include "assets/texture_tables.h"
#include "game/holes.h"
#include "gui/layouts.h"
#include "world_fixture.h"

namespace {
// The button is dereferenced at once, so the id must be one the layout really has.
GUILab::Button& B(int id) { return *gui.GetButton(id); }

// Distinct stand-in texture names, so the tests can tell the pictures apart.
void NamePictures() {
  GUI::hole[0] = 11;
  GUI::hole[1] = 12;
  GUI::add = 13;
  GUI::building[0] = 14;
  GUI::building[1] = 15;
  GUI::target[0] = 16;
  GUI::target[1] = 17;
  // Pictures 6 and 7 are the seated rabbit with its eyes open and shut, so the blink tests depend
  // on these two names being different.
  rabbit_run[6] = 18;
  rabbit_run[7] = 19;
  Cursor::spawn = 20;
  Cursor::arrow = 21;
}

// Hole 0 belongs to the pass because its call is what moves the shared blink on, once per pass by
// the current frame_seconds.
void HoleGraphAll() {
  for (int i = 0; i < kHoleCount; ++i) {
    ManageHoleGraph(i);
  }
}
}  // namespace

// Follows three rabbits out of hole 3. The forager leaves 2 inside plus 1 out, still 3. The bait
// lowers it to 1 + 1, the mover to 0 + 1 because it now counts for hole 5, and catching the
// forager leaves 0. The mover alone makes the final total of 1.
TEST_F(WorldTest, HoleCountsInsideAndComingBackButNotBaitOrCaught) {
  game.holes[3].count = 3;
  EXPECT_EQ(EstimateHoleRabbits(3), 3);
  Rabbit& forager = SendForager(game.carrots[0]);
  EXPECT_EQ(game.holes[3].count, 2);
  EXPECT_EQ(EstimateHoleRabbits(3), 3);
  SendBait(300.0f);
  EXPECT_EQ(EstimateHoleRabbits(3), 2);
  game.holes[5].state = HoleState::kBuilt;
  SendMover(5);
  EXPECT_EQ(EstimateHoleRabbits(3), 1);
  EXPECT_EQ(EstimateHoleRabbits(5), 1);
  forager.taken = true;
  EXPECT_EQ(EstimateHoleRabbits(3), 0);
  EXPECT_EQ(EstimateTotalRabbits(), 1);
}

// A rabbit that enters its hole is inside it and, until the next frame removes it from the
// list, still counts as one coming back: for that frame the hole counts it twice.
TEST_F(WorldTest, ARabbitEnteringItsHoleCountsForItUntilItIsRemoved) {
  game.holes[3].count = 1;
  game.holes[5].state = HoleState::kBuilt;
  Rabbit& mover = SendMover(5);
  // A frame of 0.1 s at 30 units per second takes it from 12 to 9 units away, inside the 10 units
  // at which a rabbit arrives. It needs one more frame to go in.
  mover.position.x = HoleX(5) - 12.0f;  // one short step from its new hole
  game.holes[5].count = 1;
  EXPECT_EQ(EstimateHoleRabbits(5), 2);
  Frame(0.1f);  // arrives by the hole and turns in
  ASSERT_TRUE(mover.returning);
  EXPECT_EQ(EstimateHoleRabbits(5), 2);
  Frame(0.1f);  // enters
  ASSERT_TRUE(mover.done);
  EXPECT_EQ(game.holes[5].count, 2);
  EXPECT_EQ(EstimateHoleRabbits(5), 3);
  EXPECT_FALSE(CanProcreate(5)) << "capacity 3 is full while it counts twice";
  Frame(0.1f);
  EXPECT_TRUE(game.rabbits.empty());
  EXPECT_EQ(EstimateHoleRabbits(5), 2);
}

TEST_F(WorldTest, SendingTheLastRabbitAsBaitLeavesNoRabbitInTheGame) {
  SendForager(game.carrots[0]);
  EXPECT_EQ(EstimateTotalRabbits(), 2);
  SendBait(300.0f);
  EXPECT_EQ(EstimateTotalRabbits(), 1);
  // The forager was sent first, so it is at the front. The bait behind it no longer counts, which
  // is why catching this one rabbit empties the total.
  game.rabbits.front().taken = true;
  EXPECT_EQ(EstimateTotalRabbits(), 0);
}

TEST_F(WorldTest, BreedingNeedsABuiltHoleTwoInsideRoomAndCarrots) {
  struct Case {
    int state;
    int count;
    int carrots;
    int capacity;
    bool breeds;
  };
  // A breeding costs 2 carrots and needs one free place. In the second row 2 rabbits and 2 carrots
  // with room for 3 become 3 rabbits and no carrots, while one carrot less refuses it. The fourth
  // and fifth rows differ only in capacity.
  const Case cases[] = {
      {HoleState::kBuilt, 1, 50, 9, false},  // one inside never breeds
      {HoleState::kBuilt, 2, 2, 3, true},
      {HoleState::kBuilt, 2, 1, 3, false},
      {HoleState::kBuilt, 3, 10, 3, false},
      {HoleState::kBuilt, 3, 10, 6, true},
      {HoleState::kUnderConstruction, 2, 10, 9, false},
      {HoleState::kEmptyPlot, 2, 10, 9, false},
  };
  NamePictures();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.count << " " << c.carrots << " "
                                    << c.capacity);
    // Each row sets all four values again, since a row that breeds changes the count and the
    // carrots.
    game.holes[3].state = c.state;
    game.holes[3].count = c.count;
    game.n_carrots = c.carrots;
    game.run.holes_capacity = c.capacity;
    recorded_plays.clear();
    // This has to be asked before the click, which may fill the hole or use up the carrots.
    EXPECT_EQ(CanProcreate(3), c.breeds);
    Frame(0.01f, game.holes[3].button_id + 10);
    EXPECT_EQ(game.holes[3].count, c.breeds ? c.count + 1 : c.count);
    EXPECT_EQ(game.n_carrots, c.breeds ? c.carrots - 2 : c.carrots);
    const std::vector<RecordedPlay> sound = PlaysOf("spawn.wav");
    ASSERT_EQ(sound.size(), c.breeds ? 1u : 0u);
    if (c.breeds) {
      EXPECT_EQ(sound[0].slot, 3);
      EXPECT_FLOAT_EQ(sound[0].gain, 2.5f);
    }
  }
}

TEST_F(WorldTest, OneBreedingFillsTheHoleAndHidesItsButton) {
  NamePictures();
  game.n_carrots = 2;
  HoleGraphAll();
  // 61 is the button id of hole 3, and the button ten above a hole's id is its breed button.
  EXPECT_FALSE(B(61 + 10).hidden);
  // A click on another hole's breed button does nothing here.
  Frame(0.01f, game.holes[2].button_id + 10);
  EXPECT_EQ(game.holes[3].count, 2);
  Frame(0.01f, 61 + 10);
  EXPECT_EQ(game.holes[3].count, 3);
  EXPECT_EQ(game.n_carrots, 0);
  // Clicked again in the next frame: the hole is full.
  game.n_carrots = 10;
  // With 10 carrots in store only the lack of room can refuse this click.
  Frame(0.01f, 61 + 10);
  EXPECT_EQ(game.holes[3].count, 3);
  HoleGraphAll();
  EXPECT_TRUE(B(61 + 10).hidden);
}

TEST_F(WorldTest, ARabbitOutFetchingTakesItsPlaceUntilCaught) {
  game.holes[3].count = 3;
  game.n_carrots = 10;
  // The hole then has 2 inside and 1 out, which together fill the capacity of 3. Once the forager
  // is caught only the 2 inside count, and two are enough to breed.
  Rabbit& forager = SendForager(game.carrots[0]);
  EXPECT_FALSE(CanProcreate(3));
  forager.taken = true;
  EXPECT_TRUE(CanProcreate(3));
}

TEST_F(WorldTest, ABaitFreesItsPlaceAtOnce) {
  game.holes[3].count = 3;
  game.n_carrots = 10;
  EXPECT_FALSE(CanProcreate(3));
  // A bait isn't coming back, so the hole drops from 3 to 2 as soon as it is sent, without waiting
  // for it to be caught.
  SendBait(300.0f);
  EXPECT_TRUE(CanProcreate(3));
}

TEST_F(WorldTest, HoleButtonsFollowTheHoleState) {
  NamePictures();
  game.holes[1].state = HoleState::kUnderConstruction;
  game.holes[1].progress = 50.0f;
  game.holes[3].count = 4;
  game.holes[5].state = HoleState::kBuilt;
  // More rabbits than the nine seats: all nine must show, and the count must not reach past them
  // to other buttons.
  game.holes[5].count = 12;
  HoleGraphAll();
  for (int i = 0; i < kHoleCount; ++i) {
    SCOPED_TRACE(i);
    const Hole& h = game.holes[i];
    const int b = h.button_id;
    EXPECT_EQ(B(b).hidden, h.state == HoleState::kEmptyPlot);
    // Hole 3 is the selected one here, so it alone gets the second picture, both for the hole and
    // for its marker.
    EXPECT_EQ(B(b).icon, i == 3 ? GUI::hole[1] : GUI::hole[0]);
    for (int slot = 1; slot <= 9; ++slot) {
      // Seats fill downwards from id + 9 to id + 1. With 4 rabbits, hole 3 shows +9 to +6 and
      // hides +5 to +1.
      EXPECT_EQ(B(b + 10 - slot).hidden, h.count < slot) << "slot " << slot;
    }
    EXPECT_EQ(B(b + 10).icon, GUI::add);
    EXPECT_EQ(B(b + 12).hidden, h.state != HoleState::kUnderConstruction);
    EXPECT_EQ(B(b + 13).hidden, h.state != HoleState::kUnderConstruction);
    EXPECT_EQ(B(b + 12).icon, GUI::building[0]);
    EXPECT_EQ(B(b + 13).icon, GUI::building[1]);
    EXPECT_EQ(B(hole_marker_ids[i]).hidden, h.state != HoleState::kBuilt);
    EXPECT_EQ(B(hole_marker_ids[i]).icon, i == 3 ? GUI::target[1] : GUI::target[0]);
  }
}

TEST_F(WorldTest, ConstructionFinishesOnlyAboveOneHundredPercent) {
  for (auto [progress, finished] : {std::pair{99.0f, false}, {100.0f, false}, {100.01f, true}}) {
    SCOPED_TRACE(progress);
    // Set again in each row, because a row that finishes leaves the hole built.
    game.holes[4].state = HoleState::kUnderConstruction;
    game.holes[4].progress = progress;
    ManageHolesEvnt(0);
    EXPECT_EQ(game.holes[4].state, finished ? HoleState::kBuilt : HoleState::kUnderConstruction);
    EXPECT_EQ(game.holes[4].progress, finished ? 0.0f : progress);
  }
}

TEST_F(WorldTest, ProgressBarWidthGrowsWithTheConstruction) {
  game.holes[4].state = HoleState::kUnderConstruction;
  // The half width is 0.5 plus 0.12 for each percent, so 50 percent gives 0.5 + 6 = 6.5. The bar
  // keeps a sliver of width even at 0.
  for (auto [progress, half_width] : {std::pair{0.0f, 0.5f}, {50.0f, 6.5f}, {100.0f, 12.5f}}) {
    game.holes[4].progress = progress;
    ManageHoleGraph(4);
    EXPECT_FLOAT_EQ(B(game.holes[4].button_id + 13).half_width, half_width) << progress;
  }
}

TEST_F(WorldTest, AllSeatedRabbitsBlinkTogetherDrivenByHoleZero) {
  NamePictures();
  for (Hole& h : game.holes) {
    h.count = 9;
  }
  auto all_slots_show = [](unsigned int icon) {
    for (const Hole& h : game.holes) {
      for (int slot = 1; slot <= 9; ++slot) {
        if (B(h.button_id + 10 - slot).icon != icon) {
          return false;
        }
      }
    }
    return true;
  };
  // Without hole 0 the blink stands still.
  frame_seconds = 0.01f;
  for (int i = 1; i < kHoleCount; ++i) {
    ManageHoleGraph(i);
  }
  const unsigned int still = B(61 + 9).icon;
  // These 400 passes last 4 s, longer than a whole cycle of 2.5 s open and 0.1 s shut.
  for (int f = 0; f < 400; ++f) {
    for (int i = 1; i < kHoleCount; ++i) {
      ManageHoleGraph(i);
    }
  }
  EXPECT_EQ(B(61 + 9).icon, still);

  // Run up to the start of a blink, then time the closed and open spans.
  int frame = 0;
  // Draws one frame of all holes and returns the picture in the first seat of hole 3, which stands
  // for the rest while timing.
  auto step = [&] {
    frame_seconds = 0.01f;
    HoleGraphAll();
    ++frame;
    return B(61 + 9).icon;
  };
  // First wait for open eyes, then for the first shut frame, so that the timing starts at the edge
  // of a blink and not inside one. The frame limits end the loops if the picture never changes.
  while (step() != rabbit_run[6] && frame < 400) {
  }
  while (step() != rabbit_run[7] && frame < 800) {
  }
  ASSERT_TRUE(all_slots_show(rabbit_run[7]));
  // Starts at 1 because the wait above has already drawn the first shut frame; open starts at 1
  // below for the same reason.
  int closed = 1;
  while (step() == rabbit_run[7] && closed < 100) {
    ASSERT_TRUE(all_slots_show(rabbit_run[7]));
    ++closed;
  }
  ASSERT_TRUE(all_slots_show(rabbit_run[6]));
  int open = 1;
  while (step() == rabbit_run[6] && open < 1000) {
    ASSERT_TRUE(all_slots_show(rabbit_run[6]));
    ++open;
  }
  // That is about 10 frames shut and 250 open, with one and a half frames of tolerance.
  EXPECT_NEAR(closed * 0.01f, 0.1f, 0.015f);
  EXPECT_NEAR(open * 0.01f, 2.5f, 0.015f);
}

TEST_F(WorldTest, MarkersSelectOnlyBuiltHoles) {
  game.holes[0].state = HoleState::kBuilt;
  game.holes[5].state = HoleState::kBuilt;
  game.holes[6].state = HoleState::kBuilt;
  game.holes[2].state = HoleState::kUnderConstruction;
  struct Case {
    int hole;
    int selected_after;
  };
  // The rows build on each other. Holes 2 and 4 are not built, so clicking their markers keeps the
  // selection of the row before, 0 and 6. The last row returns to hole 3 for the hover check
  // below.
  for (Case c : {Case{0, 0}, Case{2, 0}, Case{5, 5}, Case{6, 6}, Case{4, 6}, Case{3, 3}}) {
    SCOPED_TRACE(c.hole);
    const int marker = hole_marker_ids[c.hole];
    ClickAt(ButtonX(marker), ButtonY(marker));
    ManageHolesEvnt(0);
    EXPECT_EQ(SelectedHole(), &game.holes[c.selected_after]);
  }
  // Hovering is not clicking.
  GUILab::inputTouch(true);
  const int marker0 = hole_marker_ids[0];
  // The cursor's y runs the opposite way to ButtonY in the 512 unit window, hence the flip. Hole 0
  // is built, so a click here would have selected it.
  GUILab::inputCursor(static_cast<int>(ButtonX(marker0)), static_cast<int>(512 - ButtonY(marker0)));
  ManageHolesEvnt(0);
  EXPECT_EQ(SelectedHole(), &game.holes[3]);
}

TEST_F(WorldTest, BreedCursorOnlyOverABreedButtonThatCanBreed) {
  NamePictures();
  screens.cursor = Cursor::arrow;
  game.n_carrots = 1;
  ManageHolesSct(61 + 10);
  EXPECT_EQ(screens.cursor, Cursor::arrow);
  game.n_carrots = 2;
  // There are carrots enough now, so only the button can be the reason that the cursor stays: 61
  // is the hole itself, not its breed button.
  ManageHolesSct(61);
  EXPECT_EQ(screens.cursor, Cursor::arrow);
  ManageHolesSct(61 + 10);
  EXPECT_EQ(screens.cursor, Cursor::spawn);
}
