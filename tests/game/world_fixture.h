// Shared set-up for the world scenarios: the test window, a small in-game layout, recorded sounds, frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/world.h"
#include "support/play_recorder.h"

// The plays of one file among those recorded since the fixture's set-up.
std::vector<RecordedPlay> PlaysOf(const std::string& file);

// The x of a hole's picture button in the test layout.
float HoleX(int hole);
// The layout-space centre of button `id` in the test layout.
float ButtonX(int id);
float ButtonY(int id);

// Puts the pointer over layout point (x, y) with the button going down in this frame.
void ClickAt(float x, float y);

// The tools' ways of sending a rabbit out of the selected hole.
Rabbit& SendForager(Carrot& carrot);
Rabbit& SendMover(int hole);
Rabbit& SendBuilder(int plot);
Rabbit& SendBait(float x);

// The world's part of one game frame through the frame pass's own steps: constructions and
// breeding clicks (clicked: the button clicked), the field (UpdateWorld: harvest, carrots, finished
// rabbits leaving, rabbits, eagles, eagles joining) and the bursts; then the frame's draws.
void Frame(float dt, int clicked = 0);

// World frames of dt from time t until done() holds or the time reaches limit; returns the time
// then (the caller asserts done() itself, so a rule that never ends fails there, not here).
float FramesUntil(const std::function<bool()>& done, float t, float limit, float dt);

// The drawing checks, read back from the test window.
// A 2 x 1 picture: red on its left half, blue on its right half.
unsigned int RedBlueTexture();
// The game's drawing state: layout space over the 512 x 512 window, black background.
void BeginGameFrame();
enum Colour { kBlack, kRed, kBlue, kOther };
// What the pixel at (x, y) shows.
Colour At(int x, int y);

// A fresh new game in the test window with the start-of-run tuning values, a seeded generator
// and the sounds recorded instead of played.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static const unsigned kSeed = 20261220u;
};
