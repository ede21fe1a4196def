// Start-up with the real data folder: every picture in its own texture, the layouts dressed, the
// first game and the music; and start-up on a broken data folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "app/frame.h"
#include "app/screens.h"
#include "assets/load_report.h"
#include "assets/texture_tables.h"
#include "screen_support.h"
#include "draw/frame_draws.h"
#include "game/game_frame.h"
#include "game/world.h"
#include "gui/layout_credits.h"
#include "gui/layout_help.h"
#include "gui/layout_interface.h"
#include "gui/layout_menu.h"
#include "gui/layout_skills.h"
#include "gui/layouts.h"
#include "support/skill_rows.h"
#include "support/test_paths.h"
#include "support/test_frame.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The failure lines start-up tells, instead of standard error.
Lines reported;
void Report(const char* line) { reported.push_back(line); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the data folder (links to its files) in which the files named in `replaced` get
// the given bytes, and those mapped to "" are left out.
std::string DataCopy(const std::string& name, const std::vector<std::pair<std::string, std::string>>& replaced) {
  const std::string dir = ScratchDir(name);
  for (const fs::directory_entry& e : fs::directory_iterator(DataDir())) {
    const std::string file = e.path().filename().string();
    bool skip = false;
    for (const auto& r : replaced) skip = skip || r.first == file;
    if (!skip) {
      fs::create_symlink(e.path(), fs::path(dir) / file);
    }
  }
  for (const auto& r : replaced) {
    if (!r.second.empty()) {
      EXPECT_TRUE(WriteTestFile(dir + "/" + r.first, r.second));
    }
  }
  return dir;
}

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFrontEndTest();
    reported.clear();
    SetLoadReportSink(Report);
  }
  void TearDown() override {
    SetLoadReportSink(nullptr);
    EndFrontEndTest();
  }
};

TEST_F(StartUp, EveryPictureGetsATextureOfItsOwn) {
  RunInitIn(DataDir());
  EXPECT_EQ(reported, Lines{});
  std::set<unsigned int> seen;
  for (const TableEntry& e : AllTableEntries()) {
    EXPECT_NE(*e.slot, 0u) << e.name;
    EXPECT_TRUE(seen.insert(*e.slot).second || *e.slot == 0) << e.name << " shares texture " << *e.slot;
  }
}

TEST_F(StartUp, DressesTheLayoutsAndPreparesTheFirstGame) {
  RunInitIn(DataDir());

  ASSERT_EQ(menu.buttons.size(), 5u);
  EXPECT_EQ(menu.background, GUI::menu);
  EXPECT_EQ(menu.GetButton(MenuLayout::kRabbit)->icon, rabbit_run[0]);
  EXPECT_TRUE(menu.GetButton(MenuLayout::kRabbit)->flip_x);
  ASSERT_GE(credits.buttons.size(), 2u);
  EXPECT_EQ(credits.GetButton(CreditsLayout::kClose)->icon, GUI::close);
  EXPECT_TRUE(credits.GetButton(CreditsLayout::kWebPage)->hidden);
  // The hidden hot spot still answers a click.
  PointAtButton(credits, CreditsLayout::kWebPage, true);
  EXPECT_EQ(credits.Event(GUILab::kClick), CreditsLayout::kWebPage);
  Release();
  EXPECT_EQ(helps.GetButton(HelpLayout::kClose)->icon, GUI::close);

  ASSERT_EQ(skills.buttons.size(), static_cast<std::size_t>(kShopButtons));
  using namespace SkillsLayout;
  // Each skill's row of shop buttons, as the skill table numbers them.
  constexpr Row kSpeed = SkillNamed("speed").buttons;
  constexpr Row kBuild = SkillNamed("build").buttons;
  constexpr Row kEvasion = SkillNamed("evasion").buttons;
  constexpr Row kEval = SkillNamed("eval").buttons;
  constexpr Row kProgeny = SkillNamed("progeny").buttons;
  const struct { int id; unsigned int icon; } shop[] = {
      {kSpeed.arrow_x2, GUI::arrow},       {kProgeny.arrow_x1, GUI::arrow},
      {kSpeed.tag_x1, carrot_pattern},     {kBuild.tag_x1, carrot_pattern},
      {kSpeed.badge_x1, GUI::x1},          {kProgeny.badge_x1, GUI::x1},
      {kBuild.badge_x2, GUI::x2},          {kProgeny.badge_x2, GUI::x2},
      {kSpeed.badge_x2, GUI::x2},          {kProgeny.picture, SkillPictures(SkillNamed("progeny"))[2]},
      {kSpeed.picture, SkillPictures(SkillNamed("speed"))[2]},  {kBuild.picture, SkillPictures(SkillNamed("build"))[2]},
      {kEvasion.picture, SkillPictures(SkillNamed("evasion"))[2]}, {kEval.picture, SkillPictures(SkillNamed("eval"))[2]},
      {kClose, GUI::close}};
  for (const auto& s : shop) EXPECT_EQ(skills.GetButton(s.id)->icon, s.icon) << "shop button " << s.id;

  const struct { const char* name; const GUILab& layout; unsigned int picture; } backgrounds[] = {
      {"menu", menu, GUI::menu},       {"credits", credits, GUI::credits}, {"helps", helps, GUI::helps},
      {"skills", skills, GUI::skills}, {"gui", gui, GUI::background}};
  for (const auto& b : backgrounds) EXPECT_EQ(b.layout.background, b.picture) << b.name;

  using namespace InterfaceLayout;
  ASSERT_EQ(gui.buttons.size(), size_t(kButtons));
  const struct { int id; unsigned int icon; } game_buttons[] = {
      {kTrayBar, GUI::tray_bar},     {kHelp, GUI::help},
      {kMoveTool, GUI::move[ToolIcon::kSelected]},
      {kSacrificeTool, GUI::sacrifice[ToolIcon::kNormal]},
      {kBuildTool, GUI::build[ToolIcon::kNormal]}, {kSkills, GUI::skill},
      {kCarrotCounter, GUI::carrots}, {kFirstMarker, GUI::target[0]}, {kFirstMarker + 3, GUI::target[0]},
      {kLastMarker, GUI::target[0]}, {kBoard, GUI::sign},         {kBack, GUI::back}};
  for (const auto& g : game_buttons) EXPECT_EQ(gui.GetButton(g.id)->icon, g.icon) << "game button " << g.id;
  // The markers, the board and the back button keep the hidden flags their layout file gives them.
  GUILab as_loaded;
  ASSERT_TRUE(as_loaded.Load("interface.gui"));
  for (int id = kFirstMarker; id <= kButtons; ++id) {
    EXPECT_EQ(gui.GetButton(id)->hidden, as_loaded.GetButton(id)->hidden) << "game button " << id;
  }
  // Shown: the tray and the counter, and hole 0's picture, first rabbit slot and breed "+".
  const int hole0 = hole_button_ids[0];
  for (int id = 1; id < kFirstMarker; ++id) {
    const bool shown = (id >= kTrayBar && id <= kCarrotCounter) || id == hole0 + kHolePicture ||
                       id == hole0 + RabbitSlot(1) || id == hole0 + kBreed;
    EXPECT_EQ(gui.GetButton(id)->hidden, !shown) << "game button " << id;
  }

  EXPECT_EQ(game.carrots.size(), 10u);
  EXPECT_EQ(SelectedHole(), &game.holes[3]);
  EXPECT_EQ(game.holes[0].button_id, 16);

  ASSERT_EQ(recorded_plays.size(), 2u);
  EXPECT_EQ(recorded_plays[0].slot, 0);
  EXPECT_EQ(recorded_plays[0].file, "music.wav");
  EXPECT_TRUE(recorded_plays[0].loop);
  EXPECT_FLOAT_EQ(recorded_plays[0].gain, 0.5f);
  EXPECT_EQ(recorded_plays[1].slot, 1);
  EXPECT_EQ(recorded_plays[1].file, "powerup.wav");
  EXPECT_FALSE(recorded_plays[1].loop);
  EXPECT_FLOAT_EQ(recorded_plays[1].gain, 2.0f);
}

// One picture missing from the pack: its entry alone stays 0. The frame keys count from 1.
struct MissingKey {
  const char* key;
  const char* entry;
};

class StartUpMissingKey : public StartUp, public ::testing::WithParamInterface<MissingKey> {};

TEST_P(StartUpMissingKey, LeavesJustThatEntryAtZero) {
  std::string pl = ReadAll(DataDir() + "/textures_pack.pl");
  const std::string info = std::string(GetParam().key) + "_info";
  const size_t at = pl.find(info + '\0');
  ASSERT_NE(at, std::string::npos) << info;
  pl[at] = 'X';  // the picture's header record is no longer under its name
  RunInitIn(DataCopy("missing_key", {{"textures_pack.pl", pl}}));

  for (const TableEntry& e : AllTableEntries()) {
    if (e.name == GetParam().entry) {
      EXPECT_EQ(*e.slot, 0u) << e.name;
    } else {
      EXPECT_NE(*e.slot, 0u) << e.name;
    }
  }
  EXPECT_EQ(recorded_plays.size(), 2u);  // start-up went on to the music
  EXPECT_EQ(reported, Lines{"tarrowby: picture \"" + std::string(GetParam().key) + "\": key '" + info +
                            "' doesn't exist in database"});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StartUpMissingKey,
    ::testing::Values(MissingKey{"Data/GUI/hints/3.png", "GUI::hints[2]"},
                      MissingKey{"Data/animation/rabbit/8.png", "rabbit_run[7]"},
                      MissingKey{"Data/animation/eagle/30.png", "eagle_fly[29]"},
                      MissingKey{"Data/GUI/pu_eval_dcr.png", "skill_pictures[eval][2]"}),
    [](const ::testing::TestParamInfo<MissingKey>& info) {
      std::string name;
      for (const char* c = info.param.entry; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Started in a folder without the game's data: one line says where the pack was looked for and
// how to start the game, instead of one per picture; each other file that is missing gets its
// own line, and start-up goes on as far as the music.
TEST_F(StartUp, OutsideItsDataFolderSaysWhereItLookedInOneLine) {
  const std::string empty = ScratchDir("no_data");
  RunInitIn(empty);
  const std::string missing = "cannot be opened (No such file or directory)";
  EXPECT_EQ(reported, (Lines{"tarrowby: pack \"textures_pack.db\": cannot be opened in " +
                                 fs::canonical(empty).string() +
                                 " (No such file or directory); start the game from its data folder, or with the "
                                 "launcher \"tarrowby\"",
                             "tarrowby: font \"font\": " + missing,
                             "tarrowby: effect \"cursor.kfx\": " + missing,
                             "tarrowby: effect \"point.kfx\": " + missing,
                             "tarrowby: effect \"spawn.kfx\": " + missing,
                             "tarrowby: layout \"menu.gui\": " + missing,
                             "tarrowby: layout \"credits.gui\": " + missing,
                             "tarrowby: layout \"help_0.gui\": " + missing,
                             "tarrowby: layout \"skills.gui\": " + missing,
                             "tarrowby: layout \"interface.gui\": " + missing}));
  EXPECT_EQ(recorded_plays.size(), 2u);
}

// What stands as "dat.bin" and can never hold a record (a FIFO, whose open would wait for a writer
// for ever, a folder, a loop of links): start-up goes on at once to the music, with one line that
// names it. An alarm ends the test's process should start-up wait.
TEST_F(StartUp, ARecordThatIsNoFileIsToldAndTheGameStartsAtOnce) {
  const struct { const char* kind; const char* why; } cases[] = {
      {"fifo", "it is a FIFO or a device, not a plain file"},
      {"folder", "it is a folder, not a file"},
      {"loop", "its links go round in a loop"},
  };
  for (const auto& c : cases) {
    const std::string dir = DataCopy(std::string("record_") + c.kind, {{"dat.bin", ""}});
    const std::string record = dir + "/dat.bin";
    if (std::string(c.kind) == "fifo") {
      ASSERT_EQ(mkfifo(record.c_str(), 0644), 0);
    }
    if (std::string(c.kind) == "folder") fs::create_directory(record);
    if (std::string(c.kind) == "loop") {
      fs::create_symlink("dat.loop", record);
      fs::create_symlink("dat.bin", dir + "/dat.loop");
    }
    reported.clear();
    recorded_plays.clear();
    alarm(30);
    RunInitIn(dir);
    alarm(0);
    EXPECT_EQ(reported, Lines{std::string("tarrowby: record \"dat.bin\": ") + c.why +
                              "; the best score is kept only until the game ends"}) << c.kind;
    EXPECT_EQ(game.run.user_record, 0) << c.kind;
    EXPECT_FALSE(recorded_plays.empty()) << c.kind << ": start-up never reached the music";
  }
}

// A FIFO, which an open waits on for ever, in the place of a data file: start-up goes on at once to
// the music, with the file's own line, as for a file that is missing.
TEST_F(StartUp, AFifoForADataFileIsToldAndTheGameStartsAtOnce) {
  const std::string kind = "it is a FIFO or a device, not a plain file";
  const struct { const char* file; std::string line; } cases[] = {
      {"font", "tarrowby: font \"font\": cannot be opened (" + kind + ")"},
      {"menu.gui", "tarrowby: layout \"menu.gui\": cannot be opened (" + kind + ")"},
      {"point.kfx", "tarrowby: effect \"point.kfx\": cannot be opened (" + kind + ")"},
  };
  for (const auto& c : cases) {
    const std::string dir = DataCopy(std::string("fifo_") + c.file, {{c.file, ""}});
    ASSERT_EQ(mkfifo((dir + "/" + c.file).c_str(), 0644), 0);
    reported.clear();
    recorded_plays.clear();
    alarm(30);
    RunInitIn(dir);
    alarm(0);
    EXPECT_EQ(reported, Lines{c.line}) << c.file;
    EXPECT_FALSE(recorded_plays.empty()) << c.file << ": start-up never reached the music";
  }
}

// A pack whose pointers list is there but cut short: one line for the pack, then one for each
// picture it no longer holds.
TEST_F(StartUp, ABrokenPointersListIsToldOnce) {
  const std::string pl = ReadAll(DataDir() + "/textures_pack.pl");
  const size_t whole = (pl.size() - 4) / 268;
  RunInitIn(DataCopy("cut_list", {{"textures_pack.pl", pl.substr(0, pl.size() - 100)}}));
  ASSERT_GE(reported.size(), 2u);
  EXPECT_EQ(reported[0], "tarrowby: pack \"textures_pack.pl\": pointers list (textures_pack.pl) ends after " +
                             std::to_string(whole - 1) + " of " + std::to_string(whole) + " keys");
  for (size_t i = 1; i < reported.size(); ++i) {
    EXPECT_EQ(reported[i].rfind("tarrowby: picture \"", 0), 0u) << reported[i];
  }
}

// Layouts missing or cut short: start-up and every screen run, clicked all over, without a
// button that isn't there; a screen still does what its remaining buttons allow.
TEST_F(StartUp, MissingAndShortLayoutsDoNotStopTheGame) {
  const std::string skills_gui = ReadAll(DataDir() + "/skills.gui");
  const std::string credits_gui = ReadAll(DataDir() + "/credits.gui");
  RunInitIn(DataCopy("short_layouts", {{"menu.gui", ""},
                                       {"interface.gui", ""},
                                       {"help_0.gui", ""},
                                       {"skills.gui", skills_gui.substr(0, skills_gui.size() / 2)},
                                       {"credits.gui", credits_gui.substr(0, credits_gui.size() - 4)}}));
  EXPECT_TRUE(menu.buttons.empty());
  EXPECT_TRUE(gui.buttons.empty());
  EXPECT_LT(skills.buttons.size(), 46u);
  EXPECT_LT(credits.buttons.size(), 2u);
  const std::string cut = "ends before the pictures and buttons its counts promise; the whole ones are kept";
  EXPECT_EQ(reported, (Lines{"tarrowby: layout \"menu.gui\": cannot be opened (No such file or directory)",
                             "tarrowby: layout \"credits.gui\": " + cut,
                             "tarrowby: layout \"help_0.gui\": cannot be opened (No such file or directory)",
                             "tarrowby: layout \"skills.gui\": " + cut,
                             "tarrowby: layout \"interface.gui\": cannot be opened (No such file or directory)"}));

  game.n_carrots = 99;
  void (*screen_steps[])(const InputSnapshot&) = {MenuScreen, SkillsScreen, CreditsScreen, HelpScreen, UpdateGameFrame};
  for (auto screen : screen_steps) {
    for (int x = 8; x < 512; x += 24) {
      for (int y = 8; y < 512; y += 24) {
        PointAt(static_cast<float>(x), static_cast<float>(y), true);
        screen(GuiInput());
        DrawQueued();
      }
    }
  }
  // A screen whose way out is missing is left by a click on no button.
  screens.show_menu = true;
  PointAt(256, 256, true);
  MenuScreen(GuiInput());
  DrawQueued();
  EXPECT_FALSE(screens.show_menu) << "a menu without a play button plays on any click";
  screens.show_helps = true;
  PointAt(256, 256, true);
  HelpScreen(GuiInput());
  DrawQueued();
  EXPECT_FALSE(screens.show_helps) << "a help screen without a close button closes on any click";
  if (skills.buttons.size() > 15) skills.buttons.erase(skills.buttons.begin() + 15, skills.buttons.end());
  screens.show_skills = true;
  PointAt(2, 2, true);
  SkillsScreen(GuiInput());
  DrawQueued();
  EXPECT_FALSE(screens.show_skills) << "a shop without a close button closes on a click on no button";

  // What the short credits layout kept still works: its close button returns to the menu.
  ASSERT_EQ(credits.buttons.size(), 1u);
  screens.show_credits = true;
  screens.show_menu = false;
  PointAtButton(credits, CreditsLayout::kClose, true);
  CreditsScreen(GuiInput());
  DrawQueued();
  EXPECT_TRUE(screens.show_menu);
  EXPECT_FALSE(screens.show_credits);
}

}  // namespace
