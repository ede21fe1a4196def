// The game tests' fixture: a private folder, a small in-game layout, the world reset, and frames
// driven through the real frame pass with a chosen frame time, pointer and keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input.h"
#include "game/world.h"
#include "support/layout_writer.h"
#include "support/play_recorder.h"

// Carrot i stands at x = 30 + 50 i after the fixture's set-up.
float CarrotX(int i);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One game frame of dt seconds: what the frame loop does around the game, the game's update, then the draw.
  // The screen flags that the frame raised are gathered in opened_* (until a test clears them)
  // and cleared for the next frame.
  void Frame(float dt = 1.0f / 60.0f);
  void Frames(int n, float dt = 1.0f / 60.0f);

  void PointAt(int X, int Y);  // the pointer in layout units, Y upwards
  void Press() { input_record.button_down = true; }
  void Release();
  void Click(int X, int Y);    // a press frame, then a release frame
  void Key(char k);            // the key is typed before the next frame

  // A rabbit that stands still at x (a settled bait when `bait`), belonging to no hole.
  Rabbit& AddStandingRabbit(float x, bool bait);
  // An eagle already in the scene at (x, y), not waiting; n_predator follows the count.
  Eagle& AddEagle(float x, float y, bool heading_left);

  int Plays(const char* file) const;

  std::string dir_;
  bool opened_menu = false, opened_skills = false, opened_helps = false;
};

// Texture names the fixture made for the pictures whose colour the tests look at.
struct FixtureColours {
  static unsigned int red;    // the eagle frames
  static unsigned int blue;   // the game-over picture
  static unsigned int green;  // the hints
  static unsigned int white;  // the holes
};
