// Start-up: GL state, the pack, the font, every picture, effects, layouts, record, first game, music.
#include "app/init.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/platform.h"
#include "assets/pack_database.h"
#include "assets/texture_tables.h"
#include "assets/textures.h"
#include "audio/sound_table.h"
#include "draw/gl_state.h"
#include "draw/text.h"
#include "fx/effect.h"
#include "game/record_file.h"
#include "game/skill_table.h"
#include "game/world.h"
#include "gui/layout.h"
#include "gui/layout_credits.h"
#include "gui/layout_help.h"
#include "gui/layout_interface.h"
#include "gui/layout_menu.h"
#include "gui/layout_skills.h"
#include "gui/layouts.h"
#include "math/random.h"

namespace {

// Where the effects are seen from: the origin, for the whole run.
float watcher_position[3] = {0.0f, 0.0f, 0.0f};

// One row of the picture table: a target and its pack keys, element 0 first.
struct PictureRow {
  unsigned int* target;
  // How many of keys are in use, and so how many elements target must have. The loop in init()
  // stops there, so the null pointers that fill the rest of keys never reach LoadTexture.
  int count;
  // Five is the length of the longest row, GUI::hints; a picture set with more frames needs a
  // larger array here.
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
    // With i = 0 the key ends in 1.png and fills frames[0]; with count 8 the last is 8.png in
    // frames[7]. key_format must hold exactly one %d, as i + 1 is the only argument.
    std::snprintf(key, sizeof key, key_format, i + 1);
    LoadTexture(&frames[i], key, true);
  }
}

// A layout file that is missing or shorter than the numbers dressed here simply lacks those
// buttons: each dressing step skips a button the layout does not have (SetButtonIcon and
// SetButtonHidden do), so start-up always goes on and the screens then show (and answer for) only
// the buttons that are there.
void DressLayouts() {
  menu.Load("menu.gui");
  menu.SetBackground(GUI::menu);
  if (GUILab::Button* rabbit = menu.GetButton(MenuLayout::kRabbit)) {
    rabbit->SetIcon(rabbit_run[0]);
    rabbit->flip_x = true;
  }

  credits.Load("credits.gui");
  credits.SetBackground(GUI::credits);
  SetButtonIcon(credits, CreditsLayout::kClose, GUI::close);
  SetButtonHidden(credits, CreditsLayout::kWebPage, true);

  helps.Load("help_0.gui");
  helps.SetBackground(GUI::helps);
  SetButtonIcon(helps, HelpLayout::kClose, GUI::close);

  skills.Load("skills.gui");
  skills.SetBackground(GUI::skills);
  for (const SkillRow& r : kSkillTable) {
    SetButtonIcon(skills, r.buttons.arrow_x1, GUI::arrow);
    SetButtonIcon(skills, r.buttons.arrow_x2, GUI::arrow);
    SetButtonIcon(skills, r.buttons.tag_x1, carrot_pattern);
    SetButtonIcon(skills, r.buttons.tag_x2, carrot_pattern);
    SetButtonIcon(skills, r.buttons.badge_x1, GUI::x1);
    SetButtonIcon(skills, r.buttons.badge_x2, GUI::x2);
    SetButtonIcon(skills, r.buttons.picture, SkillPictures(r)[2]);
  }
  SetButtonIcon(skills, SkillsLayout::kClose, GUI::close);

  gui.Load("interface.gui");
  DressInterface();
}

}  // namespace

void DressInterface() {
  using namespace InterfaceLayout;
  gui.SetBackground(GUI::background);
  SetButtonIcon(gui, kTrayBar, GUI::tray_bar);
  SetButtonIcon(gui, kBack, GUI::back);
  SetButtonIcon(gui, kMoveTool, GUI::move[ToolIcon::kSelected]);
  SetButtonIcon(gui, kSacrificeTool, GUI::sacrifice[ToolIcon::kNormal]);
  SetButtonIcon(gui, kBuildTool, GUI::build[ToolIcon::kNormal]);
  SetButtonIcon(gui, kSkills, GUI::skill);
  SetButtonIcon(gui, kCarrotCounter, GUI::carrots);
  SetButtonIcons(gui, kFirstMarker, kLastMarker, GUI::target[0]);
  SetButtonIcon(gui, kBoard, GUI::sign);
  SetButtonIcon(gui, kHelp, GUI::help);
  // The tray's buttons show; every hole block starts hidden but hole 0's picture, first rabbit
  // slot and breed button. The first game frame dresses every hole as it stands.
  for (int id = 1; id <= kCarrotCounter; ++id) SetButtonHidden(gui, id, true);
  const int hole0 = hole_button_ids[0];
  const int shown[] = {kMoveTool, kSacrificeTool, kBuildTool, kTrayBar, kHelp, kSkills, kCarrotCounter,
                       hole0 + kHolePicture, hole0 + RabbitSlot(1), hole0 + kBreed};
  for (int id : shown) SetButtonHidden(gui, id, false);
}

void init() {
  // The drawing layer's copy of the GL state and GL itself start out agreeing.
  GLState::Reset();
  glShadeModel(GL_FLAT);
  GLState::ClearColor(0.5f, 0.5f, 0.5f, 1.0f);

  OpenTexturePack("textures_pack");

  SeedGame(ClockSeed());

  glClearDepth(1.0);
  GLState::Enable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // No perspective-correction hint: WebGL refuses it, and the GL the game runs on interpolates
  // with perspective whatever the hint says.
  GLState::Enable(GL_TEXTURE_2D);

  CreateFontTexture();

  for (const PictureRow& row : kPictures) {
    for (int i = 0; i < row.count; ++i) LoadTexture(&row.target[i], row.keys[i], true);
  }
  for (int s = 0; s < kSkillCount; ++s) {
    for (int i = 0; i < 3; ++i) LoadTexture(&skill_pictures[s][i], kSkillTable[s].picture_keys[i], true);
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

  PlatformStartMusic();
  PlaySound(GameSound::kPowerUp);

  // Every picture is uploaded: the pack's bytes are not needed again.
  ClosePackMapping();
  PlatformStartupDone();
}
