// The menu a game goes to when the player looks away: only from the game itself, never from a
// screen that pauses it already, and never when the player did not look away.
#include "game/screen_buttons.h"

#include <gtest/gtest.h>

#include "gui/screen_state.h"

namespace {

struct Screens {
  bool menu, skills, credits, helps;
};

TEST(MenuWhenUnwatched, TakesOnlyTheGameToTheMenu) {
  struct Case {
    const char* name;
    Screens before;
    bool looked_away;
    Screens after;
  };
  const Case cases[] = {
      {"the game, looked away", {false, false, false, false}, true, {true, false, false, false}},
      {"the game, watched", {false, false, false, false}, false, {false, false, false, false}},
      {"the menu", {true, false, false, false}, true, {true, false, false, false}},
      {"the shop stays open", {false, true, false, false}, true, {false, true, false, false}},
      {"the credits stay open", {false, false, true, false}, true, {false, false, true, false}},
      {"the help stays open", {false, false, false, true}, true, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    screens.show_menu = c.before.menu;
    screens.show_skills = c.before.skills;
    screens.show_credits = c.before.credits;
    screens.show_helps = c.before.helps;
    MenuWhenUnwatched(c.looked_away);
    EXPECT_EQ(screens.show_menu, c.after.menu) << c.name;
    EXPECT_EQ(screens.show_skills, c.after.skills) << c.name;
    EXPECT_EQ(screens.show_credits, c.after.credits) << c.name;
    EXPECT_EQ(screens.show_helps, c.after.helps) << c.name;
  }
  screens.show_menu = true;
  screens.show_skills = screens.show_credits = screens.show_helps = false;
}

}  // namespace
