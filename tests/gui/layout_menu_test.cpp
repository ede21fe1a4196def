// Tests of gui/layout_menu.h: its button numbers against the role column of content/layouts/menu.txt.
#include "gui/layout_menu.h"

#include <gtest/gtest.h>

#include "support/layout_roles.h"

TEST(LayoutNames, Menu) {
  ExpectRoles("menu.txt",
              {{MenuLayout::kQuit, "quit"}, {MenuLayout::kPlay, "play"}, {MenuLayout::kCredits, "credits"},
               {MenuLayout::kRabbit, "the rabbit"}, {MenuLayout::kNewGame, "new game"}},
              5);
}
