// Tests of gui/layout_credits.h: its button numbers against the role column of content/layouts/credits.txt.
#include "gui/layout_credits.h"

#include <gtest/gtest.h>

#include "support/layout_roles.h"

TEST(LayoutNames, Credits) {
  ExpectRoles("credits.txt", {{CreditsLayout::kClose, "close"}, {CreditsLayout::kWebPage, "hidden hot spot"}}, 2);
}
