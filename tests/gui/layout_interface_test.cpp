// Tests of gui/layout_interface.h: its button numbers against the role column of content/layouts/interface.txt.
#include "gui/layout_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world.h"
#include "support/layout_roles.h"

// Builds the expected role text of the interface layout's buttons, hole by hole and then for the
// tray, and passes the list to ExpectRoles with the total kButtons. A hole's own buttons are
// offsets added to its entry in hole_button_ids, while its selection marker takes a separate
// number from hole_marker_ids, which must lie between kFirstMarker and kLastMarker.
TEST(LayoutNames, InterfaceHoleBlocksMarkersAndTray) {
  using namespace InterfaceLayout;
  std::vector<NamedButton> names;
  for (int i = 0; i < kHoleCount; ++i) {
    const std::string hole = "hole " + std::to_string(i);
    const int b = hole_button_ids[i];
    names.push_back({b + kHolePicture, hole + ": hole picture"});
    // Slots count from 1 and holes from 0, in the numbers and in the expected text alike.
    for (int slot = 1; slot <= kRabbitSlots; ++slot) {
      names.push_back({b + RabbitSlot(slot), hole + ": rabbit slot " + std::to_string(slot)});
    }
    names.push_back({b + kBreed, hole + ": breed +"});
    names.push_back({b + kSign, hole + ": construction sign"});
    names.push_back({b + kProgress, hole + ": construction progress bar"});
    names.push_back({hole_marker_ids[i], "selection marker of " + hole});
    EXPECT_GE(hole_marker_ids[i], kFirstMarker);
    EXPECT_LE(hole_marker_ids[i], kLastMarker);
  }
  names.insert(names.end(), {{kTrayBar, "tray bar"}, {kHelp, "help"}, {kMoveTool, "move tool"},
                             {kSacrificeTool, "sacrifice tool"}, {kBuildTool, "build tool"},
                             {kSkills, "skills"}, {kCarrotCounter, "carrot counter"},
                             {kBoard, "sign"}, {kBack, "back"}});
  ExpectRoles("interface.txt", names, kButtons);
}
