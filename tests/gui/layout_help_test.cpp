// Tests of gui/layout_help.h: its button numbers against the role column of content/layouts/help_0.txt.
#include "gui/layout_help.h"

#include <gtest/gtest.h>

#include "support/layout_roles.h"

TEST(LayoutNames, Help) {
  ExpectRoles("help_0.txt", {{HelpLayout::kClose, "close"}}, 1);
}
