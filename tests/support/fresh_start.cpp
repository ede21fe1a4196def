// A fresh start for the tests: texture tables and world emptied, start-up run, the first game set up.
#include "support/fresh_start.h"

#include <unistd.h>

#include "app/init.h"
#include "assets/texture_tables.h"
#include "draw/text.h"
#include "game/skill_table.h"
#include "game/world.h"
#include "gui/layout.h"
#include "math/random.h"

namespace {
// Brings the game's global state back to a known start, since tests sharing a process would
// otherwise inherit it from one another. A list pairs a readable name with the address of each
// texture slot, arrays giving one indexed entry per element. StartGameIn writes zeros through
// those addresses before running start-up, and StartFreshGame then sets up a seeded game on the
// layout that start-up loaded, so it has to come second.
void Add(std::vector<TableEntry>& out, const char* name, unsigned int* slot, int count = 1) {
  for (int i = 0; i < count; ++i) {
    out.push_back(TableEntry{count == 1 ? name : std::string(name) + "[" + std::to_string(i) + "]",
                             slot + i});
  }
}
}  // namespace

// The entries point at the live globals, so writing through a slot changes the table itself. Each
// count must match its array's length: a larger one would make StartGameIn write past the end, a
// smaller one would leave the last elements unreset.
std::vector<TableEntry> AllTableEntries() {
  std::vector<TableEntry> t;
  Add(t, "font", &font);
  Add(t, "Cursor::arrow", &Cursor::arrow);
  Add(t, "Cursor::bait", &Cursor::bait);
  Add(t, "Cursor::build", &Cursor::build);
  Add(t, "Cursor::hole", &Cursor::hole);
  Add(t, "Cursor::skill", &Cursor::skill);
  Add(t, "Cursor::spawn", &Cursor::spawn);
  Add(t, "Cursor::take", &Cursor::take);
  Add(t, "carrot_pattern", &carrot_pattern);
  Add(t, "glow_pattern", &glow_pattern);
  Add(t, "GUI::menu", &GUI::menu);
  Add(t, "GUI::credits", &GUI::credits);
  Add(t, "GUI::help", &GUI::help);
  Add(t, "GUI::add", &GUI::add);
  Add(t, "GUI::back", &GUI::back);
  Add(t, "GUI::background", &GUI::background);
  Add(t, "GUI::build", GUI::build, 3);
  Add(t, "GUI::building", GUI::building, 2);
  Add(t, "GUI::carrots", &GUI::carrots);
  Add(t, "GUI::hole", GUI::hole, 2);
  Add(t, "GUI::move", GUI::move, 3);
  Add(t, "GUI::sacrifice", GUI::sacrifice, 3);
  Add(t, "GUI::skill", &GUI::skill);
  Add(t, "GUI::target", GUI::target, 2);
  Add(t, "GUI::tray_bar", &GUI::tray_bar);
  Add(t, "GUI::sign", &GUI::sign);
  Add(t, "GUI::skills", &GUI::skills);
  Add(t, "GUI::arrow", &GUI::arrow);
  Add(t, "GUI::x1", &GUI::x1);
  Add(t, "GUI::x2", &GUI::x2);
  Add(t, "GUI::close", &GUI::close);
  for (int s = 0; s < kSkillCount; ++s) {
    Add(t, ("skill_pictures[" + std::string(kSkillTable[s].name) + "]").c_str(), skill_pictures[s], 3);
  }
  Add(t, "GUI::game_over", &GUI::game_over);
  Add(t, "GUI::hints", GUI::hints, 5);
  Add(t, "GUI::helps", &GUI::helps);
  Add(t, "rabbit_run", rabbit_run, 8);
  Add(t, "rabbit_run_wc", rabbit_run_wc, 8);
  Add(t, "rabbit_taken", rabbit_taken, 2);
  Add(t, "eagle_fly", eagle_fly, 30);
  return t;
}

// The slots and the world are emptied before the directory change, so they stay emptied even when
// this returns false.
bool StartGameIn(const std::string& dir) {
  for (TableEntry& e : AllTableEntries()) *e.slot = 0;
  game.eagles.clear();
  game.rabbits.clear();
  game.carrots.clear();
  if (chdir(dir.c_str()) != 0) return false;
  init();
  return true;
}

void StartFreshGame(unsigned seed) {
  // Seeding comes before the set-up calls below, so any draws they make from the game's generator
  // start from this seed.
  SeedGame(seed);
  game.run.building_delay = 15.0f;
  game.run.rabbits_speed = 30.0f;
  game.run.holes_capacity = 3;
  game.run.carrots_eval = 1;
  GUILab::inputPortrait(true);
  GUILab::inputCursor(0, 0);
  GUILab::inputTouch(false);
  GUILab::SetWindowSize(512, 512);
  game.carrots.clear();
  SetupFirstGame();
  NewGame();
}
