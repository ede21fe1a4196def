// The cost of one game frame with a busy field: many rabbits out, eagles diving, bursts flying.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>

#include "app/frame.h"
#include "app/input.h"
#include "audio/Sound.h"
#include "draw/gl_state.h"
#include "game/carrot_burst.h"
#include "game/render.h"
#include "game/world.h"
#include "gui/GUILab.h"
#include "gui/layouts.h"

namespace {

// BM_GameFrame installs this as the play hook for its run and takes it out at the end.
bool Silent(int, const char*, bool, float) { return false; }

// freeglut ends the program when a window is to be drawn and has no display callback, so an empty
// one is registered.
void NoDisplay() {}

// One small window for the whole run; the frames are drawn into it.
void EnsureWindow() {
  // The benchmark library may enter BM_GameFrame several times while it settles the iteration
  // count, and freeglut refuses a second glutInit.
  static bool open = false;
  if (open) return;
  open = true;
  int argc = 1;
  char name[] = "bench_game_frame";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(512, 512);
  glutCreateWindow("Tarrowby frame bench");
  glutDisplayFunc(NoDisplay);
  glutMainLoopEvent();
  GLState::Viewport(0, 0, 512, 512);
}

// The in-game layout as the game has it: 121 buttons, the holes along the bottom.
void MakeInterface() {
  gui.ReleaseGDI();
  for (int id = 1; id <= 121; ++id) gui.buttons.emplace_back(0, 0.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < kHoleCount; ++i) {
    // Hole 0 sits at x 40 and hole 1 at 112; hole 0's nine small buttons then run from x 22 to 54
    // in steps of 4.
    const float x = 40.0f + 72.0f * static_cast<float>(i);
    const int b = hole_button_ids[i];
    gui.GetButton(b)->Repos(x, 100);
    gui.GetButton(b)->Reshape(24, 24);
    for (int k = 1; k <= 9; ++k) {
      gui.GetButton(b + k)->Repos(x - 22 + 4.0f * static_cast<float>(k), 50);
      gui.GetButton(b + k)->Reshape(2, 4);
    }
    // BM_Breeding in events.cpp hands this same id, the hole's own plus 10, to ManageHolesEvnt.
    gui.GetButton(b + 10)->Repos(x + 18, 135);
    gui.GetButton(b + 10)->Reshape(6, 6);
    gui.GetButton(hole_marker_ids[i])->Repos(x, 20);
    gui.GetButton(hole_marker_ids[i])->Reshape(8, 6);
  }
  for (int id = 106; id <= 112; ++id) {
    gui.GetButton(id)->Repos(30.0f + 40.0f * static_cast<float>(id - 106), 480);
    gui.GetButton(id)->Reshape(12, 12);
  }
}

// A busy field: every hole built and full, rabbits running to carrots, baits, eagles in the sky.
void Populate() {
  // The benchmark refills the field in mid-run, so the old eagles and rabbits go first or they
  // would pile up.
  game.eagles.clear();
  game.rabbits.clear();
  for (int i = 0; i < kHoleCount; ++i) {
    game.holes[i].state = HoleState::kBuilt;
    game.holes[i].count = 9;
  }
  for (int i = 0; i < 24; ++i) {
    Rabbit r;
    Hole* home = &game.holes[i % kHoleCount];
    r.home = HoleIndex(home);
    // Reads the place MakeInterface gave the button, so the layout must be built before this runs.
    r.position.x = gui.GetButton(home->button_id)->position.x;
    Carrot* c = &game.carrots[static_cast<size_t>(i % 10)];
    // Rabbits 5, 11, 17 and 23 are baits, bound for x 135, 249, 363 and 477; the other 20 share
    // the first ten carrots.
    if (i % 6 == 5) {
      r.bait = true;
      r.destination.x = static_cast<float>(40 + 19 * i);
    } else {
      r.carrot = CarrotIndex(c);
      r.destination.x = c->position.x;
    }
    game.rabbits.push_back(r);
  }
  game.n_predator = 6;
  for (int i = 0; i < 6; ++i) {
    game.eagles.push_back(Eagle());
    game.eagles.back().delay = 0;
    game.eagles.back().position.x = 60.0f + 70.0f * static_cast<float>(i);
  }
  for (int i = 0; i < 4; ++i) SpawnCarrotsFX(vector3f(60.0f + 100.0f * static_cast<float>(i), 200, 0));
  game.n_carrots = 50;
}

void BM_GameFrame(benchmark::State& state) {
  EnsureWindow();
  SetPlayHook(Silent);
  // A fixed seed, set before NewGame, starts each run from the same random state.
  SeedGame(1);
  MakeInterface();
  PlaceHoles();
  NewGame();
  game.run.user_record = INT_MAX;  // nothing is written to disk while measuring
  screens.show_menu = false;
  input_record.touch_coord_x = 200;
  input_record.touch_coord_y = 300;
  Populate();
  for (auto _ : state) {
    // Refills below half of the 24 rabbits or at game over, with the clock stopped, so a timed
    // frame starts with at least 12 rabbits.
    if (game.rabbits.size() < 12 || game.game_over) {
      state.PauseTiming();
      game.game_over = false;
      Populate();
      state.ResumeTiming();
    }
    // A fixed step, so the game time a frame covers doesn't depend on how fast the machine draws.
    global_time = 1.0f / 60.0f;
    const InputSnapshot in = TakeInputSnapshot(512, 512);
    GUILab::inputFrame(in);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLState::MatrixMode(GL_PROJECTION);
    GLState::LoadIdentity();
    GLState::Ortho(0, 512, 0, 512, -1, 1);
    GLState::MatrixMode(GL_MODELVIEW);
    GLState::LoadIdentity();
    Render(in);
    // Waits until GL has carried out the frame's commands, so their cost falls in this iteration
    // and not a later one.
    glFinish();
  }
  // Both counts are what is left after the last frame, not averages over the run.
  state.counters["rabbits"] = static_cast<double>(game.rabbits.size());
  state.counters["eagles"] = static_cast<double>(game.eagles.size());
  SetPlayHook(nullptr);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
