// The world scenarios' fixture: the shared in-game layout, recorded sounds, a fresh game, frames.
#include "world_fixture.h"

#include <GL/gl.h>

#include <cstdlib>

#include "app/frame.h"
#include "audio/sound_engine.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "fx/effect_pool.h"
#include "game/carrot_burst.h"
#include "game/holes.h"
#include "game/game_frame.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "support/fresh_start.h"
#include "support/gl_context.h"
#include "support/layout_writer.h"
#include "support/test_frame.h"
#include "support/test_paths.h"
#include "support/test_textures.h"

namespace {

// Writes the layout to a scratch folder and loads it into the shared gui. It returns void because
// the ASSERT macros can only be used in such functions.
void LoadInterface() {
  const std::string path = ScratchDir("world_interface") + "/interface.gui";
  WriteInterfaceLayout(path);
  ASSERT_TRUE(gui.Load(path.c_str()));
  ASSERT_EQ(gui.buttons.size(), 121u);
}

// Every rabbit starts at the selected hole and is taken from its count, while home is the hole it
// will belong to, which differs for movers and builders. The count is lowered unchecked, so the
// caller must have a rabbit there. The reference is good only while that element stays in place in
// game.rabbits.
Rabbit& Send(Hole* home, Carrot* carrot, float destination_x, bool bait) {
  Rabbit rabbit;
  rabbit.position.x = gui.GetButton(SelectedHole()->button_id)->position.x;
  rabbit.home = HoleIndex(home);
  rabbit.carrot = CarrotIndex(carrot);
  rabbit.destination.x = destination_x;
  rabbit.bait = bait;
  game.rabbits.push_back(rabbit);
  SelectedHole()->count -= 1;
  return game.rabbits.back();
}
}  // namespace

// Returns copies in the order of recording, matched by the exact file name; the result is empty if
// the file was not played.
std::vector<RecordedPlay> PlaysOf(const std::string& file) {
  std::vector<RecordedPlay> out;
  for (const RecordedPlay& p : recorded_plays) {
    if (p.file == file) {
      out.push_back(p);
    }
  }
  return out;
}

float ButtonX(int id) { return gui.GetButton(id)->position.x; }
float ButtonY(int id) { return gui.GetButton(id)->position.y; }
float HoleX(int hole) { return ButtonX(game.holes[hole].button_id); }

void ClickAt(float x, float y) {
  GUILab::inputPortrait(true);
  // Layout y grows upwards and pointer y downwards, so layout y 100 becomes 412.
  GUILab::inputCursor(static_cast<int>(x), static_cast<int>(512.0f - y));
  // The release before the touch gives each call a fresh press, even when the last one was never
  // let go.
  GUILab::inputTouch(false);
  GUILab::inputTouch(true);
  GUILab::SetWindowSize(512, 512);
}

Rabbit& SendForager(Carrot& carrot) { return Send(SelectedHole(), &carrot, carrot.position.x, false); }
Rabbit& SendMover(int hole) { return Send(&game.holes[hole], nullptr, HoleX(hole), false); }
// Marks the plot as under construction itself and charges no carrots.
Rabbit& SendBuilder(int plot) {
  game.holes[plot].state = HoleState::kUnderConstruction;
  return Send(&game.holes[plot], nullptr, HoleX(plot), false);
}
Rabbit& SendBait(float x) { return Send(SelectedHole(), nullptr, x, true); }

void Frame(float dt, int clicked) {
  // The steps below take no time argument; they read this shared value, so it must be set first.
  frame_seconds = dt;
  ManageHolesEvnt(clicked);
  UpdateWorld();
  UpdateCarrotsFX();
  DrawQueued();
}

// Tests done() before the first frame, so nothing runs if it already holds. The time may pass the
// limit by less than one step: from 0 with dt 0.4 and limit 1 it ends at 1.2.
float FramesUntil(const std::function<bool()>& done, float t, float limit, float dt) {
  while (!done() && t < limit) {
    Frame(dt);
    t += dt;
  }
  return t;
}

void WorldTest::SetUp() {
  RequireGLContext();
  LoadInterface();
  SetPlayHook(RecordPlayInstead);
  StartFreshGame(kSeed);
  // Cleared last, so sounds made during set-up don't count in a test.
  recorded_plays.clear();
}

// The game, the bursts and the effects are shared by all tests, so they are emptied here along
// with the hook.
void WorldTest::TearDown() {
  SetPlayHook(nullptr);
  game.rabbits.clear();
  ResetCarrotsFX();
  SP_Fx.Reset();
}

// A 2 x 1 picture: red on its left half, blue on its right half.
unsigned int RedBlueTexture() {
  static unsigned int name = 0;
  // Zero is never a generated texture name, so it marks the picture as not made yet; later calls
  // share the first one.
  if (name == 0) name = MakeTestTexture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  return name;
}

// The game's drawing state: layout space over the 512 x 512 window, black background.
void BeginGameFrame() {
  ResizeTestWindow(512, 512);
  GLState::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetLayoutProjection();
  GLState::Disable(GL_DEPTH_TEST);
  GLState::Enable(GL_TEXTURE_2D);
  GLState::Enable(GL_BLEND);
  // With this blending, white at opacity 0.35 over black reads back as about 89.
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// The thresholds leave room for small drawing differences; anything between them, such as a red of
// 100 on black, is kOther.
Colour At(int x, int y) {
  const TestPixel p = ReadTestPixel(x, y);
  if (p.r > 200 && p.g < 50 && p.b < 50) return kRed;
  if (p.b > 200 && p.r < 50 && p.g < 50) return kBlue;
  if (p.r < 20 && p.g < 20 && p.b < 20) return kBlack;
  return kOther;
}
