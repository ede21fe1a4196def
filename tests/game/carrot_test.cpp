// Carrots: the spacing rule, the hover test, the harvest that regrows the field and brings an eagle;
// a carrot on screen.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/frame.h"
#include "assets/texture_tables.h"
#include "draw/gl_state.h"
#include "draw/frame_draws.h"
#include "game/carrot_burst.h"
#include "game/game_frame.h"
#include "gui/layout.h"
#include "support/gl_context.h"
#include "support/test_frame.h"
#include "support/test_textures.h"

#include "world_fixture.h"

namespace {
// The field emptied, then carrots put at the given places.
void PlantAt(std::initializer_list<float> xs) {
  game.carrots.clear();
  for (float x : xs) {
    Carrot c;
    c.position.x = x;
    game.carrots.push_back(c);
  }
}

void CollectAll() {
  for (Carrot& c : game.carrots) {
    c.collected = true;
  }
}
}  // namespace

TEST_F(WorldTest, SpacingRuleNeedsMoreThanFourUnitsFromUncollectedCarrots) {
  struct Case {
    float neighbour;
    bool neighbour_collected;
    float candidate;
    bool valid;
  };
  const Case cases[] = {
      {100, false, 96, false}, {100, false, 95, true},  {100, false, 104, false},
      {100, false, 105, true}, {100, false, 100, false}, {100, true, 100, true},
      {100, true, 97, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.neighbour << " " << c.candidate);
    PlantAt({c.neighbour, 400.0f});
    game.carrots[0].collected = c.neighbour_collected;
    Carrot outside = game.carrots[1];
    outside.position.x = c.candidate;
    EXPECT_EQ(ValidateCarrotLocation(&outside), c.valid);
    // The same carrot inside the array is not compared with itself.
    game.carrots[1].position.x = c.candidate;
    EXPECT_EQ(ValidateCarrotLocation(&game.carrots[1]), c.valid);
  }
  EXPECT_FALSE(ValidateCarrotLocation(nullptr));
}

TEST_F(WorldTest, HoverIsOnXWithinSevenUnitsExclusive) {
  PlantAt({100.0f});
  struct Case {
    int device_w;
    float pointer_x;  // window pixels
    bool hovered;
  };
  const Case cases[] = {
      {512, 93, false}, {512, 94, true}, {512, 100, true}, {512, 106, true}, {512, 107, false},
      // Twice as wide a window: 213 px is layout x 106.5, truncated to 106; 214 px is 107.
      {1024, 213, true}, {1024, 214, false}, {1024, 187, false}, {1024, 188, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device_w << " " << c.pointer_x);
    GUILab::SetWindowSize(c.device_w, 512);
    GUILab::inputCursor(static_cast<int>(c.pointer_x), 300);
    EXPECT_EQ(game.carrots[0].PointerOver(), c.hovered);
    game.carrots[0].collected = true;
    EXPECT_FALSE(game.carrots[0].PointerOver());
    game.carrots[0].collected = false;
  }
}

TEST_F(WorldTest, FullHarvestAddsOneEagleAndRegrowsTheFieldWithSound) {
  ASSERT_EQ(game.n_predator, 0);
  // Nine of ten collected: nothing yet.
  for (int i = 0; i < 9; ++i) {
    game.carrots[i].collected = true;
  }
  for (int f = 0; f < 20; ++f) {
    Frame(0.05f);
  }
  EXPECT_EQ(game.n_predator, 0);

  game.carrots[9].collected = true;
  Frame(0.05f);
  EXPECT_EQ(game.n_predator, 1);
  for (const Carrot& c : game.carrots) {
    EXPECT_TRUE(c.respawn_pending || !c.collected);
  }
  float t = 0.0f;
  bool any_waiting = true;
  while (any_waiting && t < 11.0f) {
    Frame(0.05f);
    t += 0.05f;
    EXPECT_EQ(game.n_predator, 1);
    any_waiting = false;
    for (const Carrot& c : game.carrots) {
      any_waiting = any_waiting || c.collected;
    }
  }
  EXPECT_FALSE(any_waiting) << "the field regrew within ten seconds";
  for (const Carrot& c : game.carrots) {
    EXPECT_FALSE(c.respawn_pending);
    EXPECT_EQ(c.position.x, std::floor(c.position.x));
  }
  for (size_t i = 0; i < game.carrots.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GT(std::fabs(game.carrots[i].position.x - game.carrots[j].position.x), 4.0f);
    }
  }
  const std::vector<RecordedPlay> regrowth = PlaysOf("spawn_2.wav");
  ASSERT_EQ(regrowth.size(), 10u);
  for (const RecordedPlay& p : regrowth) {
    EXPECT_EQ(p.slot, 1);
    EXPECT_FLOAT_EQ(p.gain, 0.75f);
  }
  EXPECT_EQ(recorded_plays.size(), 10u);

  // The second full harvest brings the second eagle.
  CollectAll();
  Frame(0.05f);
  EXPECT_EQ(game.n_predator, 2);
}

// A collected carrot waits for the whole field: its regrowth clock runs only once it is pending.
TEST_F(WorldTest, RegrowthCountsDownOnlyWhilePending) {
  game.carrots[4].collected = true;
  game.carrots[4].regrow_time = 2.0f;
  const float x = game.carrots[4].position.x;
  for (int f = 0; f < 40; ++f) Frame(0.1f);
  EXPECT_EQ(game.carrots[4].regrow_time, 2.0f);
  EXPECT_TRUE(game.carrots[4].collected);
  EXPECT_EQ(game.carrots[4].position.x, x);
  game.carrots[4].respawn_pending = true;
  Frame(0.5f);
  EXPECT_FLOAT_EQ(game.carrots[4].regrow_time, 1.5f);
}

TEST_F(WorldTest, EachCarrotRegrowsAfterItsOwnRegrowTime) {
  CollectAll();
  for (Carrot& c : game.carrots) {
    c.regrow_time = 5.0f;
  }
  game.carrots[2].regrow_time = 1.0f;
  Frame(0.01f);  // the harvest rule fires; this frame's countdown already runs
  const float t = FramesUntil([] { return !game.carrots[2].collected; }, 0.01f, 2.0f, 0.01f);
  EXPECT_NEAR(t, 1.01f, 0.015f);
  EXPECT_FALSE(game.carrots[2].collected);
  EXPECT_TRUE(game.carrots[0].collected && game.carrots[0].respawn_pending);
  EXPECT_EQ(PlaysOf("spawn_2.wav").size(), 1u);
}

TEST_F(WorldTest, CarrotStandsOnItsFootUntilCollected) {
  carrot_pattern = RedBlueTexture();
  game.carrots.resize(1);
  game.carrots[0].position.x = 100.0f;
  BeginGameFrame();
  UpdateWorld();
  DrawQueued();
  // 14 by 30 units, foot at y 190: columns 93 to 106, rows 190 to 219.
  EXPECT_NE(At(100, 190), kBlack);
  EXPECT_NE(At(100, 219), kBlack);
  EXPECT_EQ(At(100, 189), kBlack);
  EXPECT_EQ(At(100, 220), kBlack);
  EXPECT_NE(At(93, 205), kBlack);
  EXPECT_NE(At(106, 205), kBlack);
  EXPECT_EQ(At(92, 205), kBlack);
  EXPECT_EQ(At(107, 205), kBlack);

  game.carrots[0].collected = true;
  BeginGameFrame();
  UpdateWorld();
  DrawQueued();
  EXPECT_EQ(At(100, 205), kBlack);
}
