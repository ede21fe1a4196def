// Start-up: GL state, the pack, the font, every picture, effects, layouts, record, first game, music.
#include "app/init.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "assets/Database.h"
#include "assets/texture_tables.h"
#include "assets/textures.h"
#include "audio/Sound.h"
#include "draw/text.h"
#include "fx/KelvaneFX.h"
#include "game/record_file.h"
#include "game/world.h"
#include "gui/GUILab.h"
#include "gui/layouts.h"

namespace {

// Where the effects are seen from: the origin, for the whole run.
float watcher_position[3] = {0.0f, 0.0f, 0.0f};

// One row of the picture table: a target and its pack keys, element 0 first.
struct PictureRow {
  unsigned int* target;
  int count;
  const char* keys[5];
};

const PictureRow kPictures[] = {
    {&Cursor::arrow, 1, {"Data/GUI/cursors/cursor.png"}},
    {&Cursor::bait, 1, {"Data/GUI/cursors/bait.png"}},
    {&Cursor::build, 1, {"Data/GUI/cursors/build.png"}},
    {&Cursor::hole, 1, {"Data/GUI/cursors/hole.png"}},
    {&Cursor::skill, 1, {"Data/GUI/cursors/skill.png"}},
    {&Cursor::spawn, 1, {"Data/GUI/cursors/spawn.png"}},
    {&Cursor::take, 1, {"Data/GUI/cursors/take.png"}},
    {&carrot_pattern, 1, {"Data/carrot.png"}},
    {&glow_pattern, 1, {"Data/glow_area.png"}},
    {&GUI::menu, 1, {"Data/GUI/menu.bmp"}},
    {&GUI::credits, 1, {"Data/GUI/credits.png"}},
    {&GUI::help, 1, {"Data/GUI/help.png"}},
    {&GUI::add, 1, {"Data/GUI/add.png"}},
    {&GUI::back, 1, {"Data/GUI/back.png"}},
    {&GUI::background, 1, {"Data/GUI/background.jpg"}},
    {GUI::build, 3, {"Data/GUI/build.png", "Data/GUI/build_selected.png", "Data/GUI/build_disabled.png"}},
    {GUI::building, 2, {"Data/GUI/building.png", "Data/GUI/building_pb.png"}},
    {&GUI::carrots, 1, {"Data/GUI/carrots.png"}},
    {GUI::hole, 2, {"Data/GUI/hole.png", "Data/GUI/hole_selected.png"}},
    {GUI::move, 3, {"Data/GUI/move.png", "Data/GUI/move_selected.png", "Data/GUI/move_disabled.png"}},
    {GUI::sacrifice, 3,
     {"Data/GUI/sacrifice.png", "Data/GUI/sacrifice_selected.png", "Data/GUI/sacrifice_disabled.png"}},
    {&GUI::skill, 1, {"Data/GUI/skill.png"}},
    {GUI::target, 2, {"Data/GUI/target_base.png", "Data/GUI/target.png"}},
    {&GUI::tray_bar, 1, {"Data/GUI/tray_bar.png"}},
    {&GUI::sign, 1, {"Data/GUI/sign.png"}},
    {&GUI::skills, 1, {"Data/GUI/skills.png"}},
    {&GUI::arrow, 1, {"Data/GUI/arrow.png"}},
    {&GUI::x1, 1, {"Data/GUI/1x.png"}},
    {&GUI::x2, 1, {"Data/GUI/2x.png"}},
    {&GUI::close, 1, {"Data/GUI/close.png"}},
    {GUI::pu_build, 3,
     {"Data/GUI/pu_build_disabled.png", "Data/GUI/pu_build.png", "Data/GUI/pu_build_dcr.png"}},
    {GUI::pu_eval, 3, {"Data/GUI/pu_eval_disabled.png", "Data/GUI/pu_eval.png", "Data/GUI/pu_eval_dcr.png"}},
    {GUI::pu_evasion, 3,
     {"Data/GUI/pu_evasion_disabled.png", "Data/GUI/pu_evasion.png", "Data/GUI/pu_evasion_dcr.png"}},
    {GUI::pu_progeny, 3,
     {"Data/GUI/pu_progeny_disabled.png", "Data/GUI/pu_progeny.png", "Data/GUI/pu_progeny_dcr.png"}},
    {GUI::pu_speed, 3,
     {"Data/GUI/pu_speed_disabled.png", "Data/GUI/pu_speed.png", "Data/GUI/pu_speed_dcr.png"}},
    {&GUI::game_over, 1, {"Data/GUI/game_over.png"}},
    {GUI::hints, 5,
     {"Data/GUI/hints/1.png", "Data/GUI/hints/2.png", "Data/GUI/hints/3.png", "Data/GUI/hints/4.png",
      "Data/GUI/hints/5.png"}},
    {&GUI::helps, 1, {"Data/GUI/help_0.jpg"}},
};

// Frames numbered from 1 in the keys and from 0 in the arrays.
void LoadFrames(unsigned int* frames, int count, const char* key_format) {
  char key[260];
  for (int i = 0; i < count; ++i) {
    std::memset(key, 0, sizeof key);
    std::snprintf(key, sizeof key, key_format, i + 1);
    LoadTexture(&frames[i], key, true);
  }
}

// A layout file that is missing or shorter than the numbers dressed here simply lacks those
// buttons: each dressing step skips a button the layout does not have, so start-up always goes
// on and the screens then show (and answer for) only the buttons that are there.
void SetIcon(GUILab& layout, int id, unsigned int icon) {
  if (GUILab::Button* b = layout.GetButton(id)) b->SetIcon(icon);
}
void SetIcons(GUILab& layout, int first, int last, unsigned int icon) {
  for (int id = first; id <= last; ++id) SetIcon(layout, id, icon);
}
void SetHidden(GUILab& layout, int id, bool hidden) {
  if (GUILab::Button* b = layout.GetButton(id)) b->hidden = hidden;
}

void DressLayouts() {
  menu.Load("menu.gui");
  menu.SetBackground(GUI::menu);
  if (GUILab::Button* rabbit = menu.GetButton(4)) {
    rabbit->SetIcon(rabbit_run[0]);
    rabbit->flip_x = true;
  }

  credits.Load("credits.gui");
  credits.SetBackground(GUI::credits);
  SetIcon(credits, 1, GUI::close);
  SetHidden(credits, 2, true);

  helps.Load("help_0.gui");
  helps.SetBackground(GUI::helps);
  SetIcon(helps, 1, GUI::close);

  skills.Load("skills.gui");
  skills.SetBackground(GUI::skills);
  SetIcons(skills, 27, 36, GUI::arrow);
  SetIcons(skills, 37, 46, carrot_pattern);
  SetIcons(skills, 18, 22, GUI::x1);
  SetIcons(skills, 23, 26, GUI::x2);
  SetIcon(skills, 17, GUI::x2);
  SetIcon(skills, 2, GUI::pu_progeny[2]);
  SetIcon(skills, 5, GUI::pu_speed[2]);
  SetIcon(skills, 8, GUI::pu_build[2]);
  SetIcon(skills, 11, GUI::pu_evasion[2]);
  SetIcon(skills, 14, GUI::pu_eval[2]);
  SetIcon(skills, 16, GUI::close);

  gui.Load("interface.gui");
  gui.SetBackground(GUI::background);
  SetIcon(gui, 106, GUI::tray_bar);
  SetIcon(gui, 121, GUI::back);
  SetIcon(gui, 108, GUI::move[1]);
  SetIcon(gui, 109, GUI::sacrifice[0]);
  SetIcon(gui, 110, GUI::build[0]);
  SetIcon(gui, 111, GUI::skill);
  SetIcon(gui, 112, GUI::carrots);
  SetIcons(gui, 113, 119, GUI::target[0]);
  SetIcon(gui, 120, GUI::sign);
  SetIcon(gui, 107, GUI::help);
  for (int id = 1; id <= 112; ++id) SetHidden(gui, id, true);
  const int shown[] = {108, 109, 110, 106, 107, 111, 112, 16, 25, 26};
  for (int id : shown) SetHidden(gui, id, false);
}

// Test hook, read only here: when TARROWBY_TEST_CARROTS holds a whole number, the first game
// starts with that many carrots (0 to 99) so that the end-to-end tests can shop without playing a
// round first. Players never set it; anything else leaves the store at 0.
void ApplyTestCarrots() {
  const char* value = std::getenv("TARROWBY_TEST_CARROTS");
  if (!value || !*value) return;
  char* end = nullptr;
  const long n = std::strtol(value, &end, 10);
  if (*end != '\0' || n < 0 || n > 99) return;
  n_carrots = static_cast<std::int32_t>(n);
}

}  // namespace

void init() {
  glShadeModel(GL_FLAT);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);

  Textures_db = Database("textures_pack");

  std::srand(static_cast<unsigned int>(std::time(nullptr)));

  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_TEXTURE_2D);

  CreateFontTexture();

  for (const PictureRow& row : kPictures) {
    for (int i = 0; i < row.count; ++i) LoadTexture(&row.target[i], row.keys[i], true);
  }

  LoadFrames(rabbit_run, 8, "Data/animation/rabbit/%d.png");
  LoadFrames(rabbit_run_wc, 8, "Data/animation/rabbit_carrot/%d.png");
  LoadFrames(rabbit_taken, 2, "Data/animation/rabbit_taken/%d.png");
  LoadFrames(eagle_fly, 30, "Data/animation/eagle/%d.png");

  KFX::SetWatcher(&watcher_position[0], &watcher_position[1], &watcher_position[2]);

  FX::cursor.load("cursor.kfx");
  FX::point.load("point.kfx");
  FX::spawn.load("spawn.kfx");

  ReadRecord();

  DressLayouts();

  SetupFirstGame();
  ApplyTestCarrots();

  AudioEngine.spawn_static(0, "music.wav", true, 0.5f);
  AudioEngine.spawn_dynamic(1, "powerup.wav", 2.0f);
}
