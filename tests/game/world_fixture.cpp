// The world scenarios' fixture: a 121-button interface layout written as a file, recorded sounds, frames.
#include "world_fixture.h"

#include <cstdlib>

#include "app/frame.h"
#include "audio/Sound.h"
#include "fx/SpawnParticleFx.h"
#include "game/carrot_burst.h"
#include "game/holes.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "math/random.h"
#include "support/gl_context.h"
#include "support/layout_writer.h"
#include "support/test_paths.h"

namespace {

// Hole i's block sits in column i: picture at y 120, its rabbit slots, breed button and sign above
// it, its selection marker below. The tool and screen buttons sit in the top right corner.
void WriteInterface(const std::string& path) {
  using namespace InterfaceLayout;
  float x[kButtons + 1] = {}, y[kButtons + 1] = {}, hw[kButtons + 1] = {}, hh[kButtons + 1] = {};
  for (int id = 1; id <= kButtons; ++id) {
    x[id] = 500.0f;
    y[id] = 500.0f;
    hw[id] = 4.0f;
    hh[id] = 4.0f;
  }
  for (int i = 0; i < 7; ++i) {
    const float column = 40.0f + 72.0f * static_cast<float>(i);
    const int b = hole_button_ids[i];
    for (int k = kHolePicture; k <= kProgress; ++k) {
      x[b + k] = column;
      y[b + k] = 120.0f + 3.0f * static_cast<float>(k);
      hw[b + k] = k == kHolePicture ? 20.0f : 6.0f;
      hh[b + k] = k == kHolePicture ? 20.0f : 2.0f;
    }
    x[hole_marker_ids[i]] = column;
    y[hole_marker_ids[i]] = 60.0f;
    hw[hole_marker_ids[i]] = 10.0f;
    hh[hole_marker_ids[i]] = 10.0f;
  }
  std::vector<TestButton> buttons;
  for (int id = 1; id <= kButtons; ++id) buttons.push_back(TestButton{0, x[id], y[id], hw[id], hh[id], 0});
  // No pictures, background index 0.
  ASSERT_TRUE(WriteTestFile(path, LayoutBytes({}, 0, buttons)));
}

void LoadInterfaceOnce() {
  static bool loaded = false;
  if (loaded) {
    return;
  }
  const std::string path = ScratchDir("world_interface") + "/interface.gui";
  WriteInterface(path);
  gui.Load(path.c_str());
  ASSERT_EQ(gui.buttons.size(), 121u);
  loaded = true;
}

Rabbit& Send(Hole* home, Carrot* carrot, float destination_x, bool bait) {
  Rabbit rabbit;
  rabbit.position.x = gui.GetButton(selection->button_id)->position.x;
  rabbit.home = home;
  rabbit.carrot = carrot;
  rabbit.destination.x = destination_x;
  rabbit.bait = bait;
  rabbits.push_back(rabbit);
  selection->count -= 1;
  return rabbits.back();
}
}  // namespace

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
float HoleX(int hole) { return ButtonX(holes[hole].button_id); }

void ClickAt(float x, float y) {
  GUILab::inputPortrait(true);
  GUILab::inputCursor(static_cast<int>(x), static_cast<int>(512.0f - y));
  GUILab::inputTouch(false);
  GUILab::inputTouch(true);
  GUILab::inputCaption(512, 512);
}

Rabbit& SendForager(Carrot& carrot) { return Send(selection, &carrot, carrot.position.x, false); }
Rabbit& SendMover(int hole) { return Send(&holes[hole], nullptr, HoleX(hole), false); }
Rabbit& SendBuilder(int plot) {
  holes[plot].state = 1;
  return Send(&holes[plot], nullptr, HoleX(plot), false);
}
Rabbit& SendBait(float x) { return Send(selection, nullptr, x, true); }

void Frame(float dt, int clicked) {
  global_time = dt;
  ManageHolesEvnt(clicked);
  ApplyHarvestRule();
  for (Carrot& carrot : carrots) {
    carrot.Render();
  }
  rabbits.remove_if(null_rabbit);
  for (Rabbit& rabbit : rabbits) {
    rabbit.Render();
  }
  RenderCarrotsFX();
}

void WorldTest::SetUp() {
  RequireGLContext();
  LoadInterfaceOnce();
  SetPlayHook(RecordPlayInstead);
  SeedRandom(kSeed);
  building_delay = 15.0f;
  rabbits_speed = 30.0f;
  holes_capacity = 3;
  carrots_eval = 1;
  GUILab::inputPortrait(true);
  GUILab::inputCursor(0, 0);
  GUILab::inputTouch(false);
  GUILab::inputCaption(512, 512);
  carrots.clear();
  SetupFirstGame();
  NewGame();
  recorded_plays.clear();
}

void WorldTest::TearDown() {
  SetPlayHook(nullptr);
  rabbits.clear();
  ResetCarrotsFX();
  SP_Fx.Reset();
}
