// The layout headers' button names against the role column of content/layouts/*.txt, button by button.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/skill_table.h"
#include "game/world.h"
#include "gui/layout_credits.h"
#include "gui/layout_help.h"
#include "gui/layout_interface.h"
#include "gui/layout_menu.h"
#include "gui/layout_skills.h"
#include "support/skill_rows.h"
#include "support/test_paths.h"

namespace {

// Button number -> its role, the text after '#' on its line of the layout source.
std::map<int, std::string> Roles(const std::string& name) {
  std::map<int, std::string> roles;
  std::ifstream in(SourceDir() + "/content/layouts/" + name);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int id = 0;
    if (!(words >> id)) continue;  // comments, blank, picture and background lines
    const std::size_t hash = line.find('#');
    // A button line without '#' gets an empty role: it still counts as a button, but matches no
    // expected text.
    std::string role = hash == std::string::npos ? "" : line.substr(hash + 1);
    // For an empty or all-blank role the search gives npos, and erasing that many characters just
    // leaves the string empty.
    role.erase(0, role.find_first_not_of(' '));
    // A number used on two lines keeps only the later role, so the map comes out smaller and the
    // count check in ExpectRoles can show it.
    roles[id] = role;
  }
  return roles;
}

struct Named {
  int id;
  std::string role;  // how the role column begins
};

// Checks the total first, then each expected name. Buttons of the file that the list leaves out
// are covered by the total alone. A failed ASSERT returns from this helper only, so the calling
// test goes on to its next check.
void ExpectRoles(const std::string& file, const std::vector<Named>& names, std::size_t buttons) {
  const std::map<int, std::string> roles = Roles(file);
  // A layout file that cannot be opened gives an empty map and fails here.
  ASSERT_EQ(roles.size(), buttons) << file;
  for (const Named& n : names) {
    auto it = roles.find(n.id);
    // Must stop here when the number is absent, since the next check dereferences the iterator.
    ASSERT_NE(it, roles.end()) << file << ": no button " << n.id << " for \"" << n.role << "\"";
    // Compares only as many characters as expected: "close" looks at the first 5, so the file may
    // add words after them, while a shorter role fails.
    EXPECT_EQ(it->second.compare(0, n.role.size(), n.role), 0)
        << file << " button " << n.id << " is \"" << it->second << "\", not \"" << n.role << "\"";
  }
}

TEST(LayoutNames, InterfaceHoleBlocksMarkersAndTray) {
  using namespace InterfaceLayout;
  std::vector<Named> names;
  for (int i = 0; i < kHoleCount; ++i) {
    const std::string hole = "hole " + std::to_string(i);
    const int b = hole_button_ids[i];
    names.push_back({b + kHolePicture, hole + ": hole picture"});
    for (int slot = 1; slot <= kRabbitSlots; ++slot) {
      names.push_back({b + RabbitSlot(slot), hole + ": rabbit slot " + std::to_string(slot)});
    }
    names.push_back({b + kBreed, hole + ": breed +"});
    names.push_back({b + kSign, hole + ": construction sign"});
    names.push_back({b + kProgress, hole + ": construction progress bar"});
    // The marker is not part of the hole's block of offsets, so its number is looked up by hole
    // index and checked against the marker range below.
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

// Takes the numbers from kSkillTable's rows, so a wrong number there fails against the skill's
// name in the file.
TEST(LayoutNames, SkillsRows) {
  using namespace SkillsLayout;
  std::vector<Named> names = {{kClose, "close"}};
  for (const SkillRow& r : kSkillTable) {
    const std::string s = std::string(r.name) + ": ";
    names.insert(names.end(), {{r.buttons.picture, s + "the large skill picture"},
                               {r.buttons.arrow_x1, s + "arrow towards level 1"},
                               {r.buttons.buy_x1, s + "buy level 1"},
                               {r.buttons.badge_x1, s + "1x badge"},
                               {r.buttons.tag_x1, s + "price tag of level 1"},
                               {r.buttons.arrow_x2, s + "arrow towards level 2"},
                               {r.buttons.buy_x2, s + "buy level 2"},
                               {r.buttons.badge_x2, s + "2x badge"},
                               {r.buttons.tag_x2, s + "price tag of level 2"}});
  }
  ExpectRoles("skills.txt", names, kShopButtons);
}

// Three small layouts in turn; a mismatch in one does not keep the others from being checked.
TEST(LayoutNames, MenuCreditsAndHelp) {
  ExpectRoles("menu.txt",
              {{MenuLayout::kQuit, "quit"}, {MenuLayout::kPlay, "play"}, {MenuLayout::kCredits, "credits"},
               {MenuLayout::kRabbit, "the rabbit"}, {MenuLayout::kNewGame, "new game"}},
              5);
  ExpectRoles("credits.txt", {{CreditsLayout::kClose, "close"}, {CreditsLayout::kWebPage, "hidden hot spot"}}, 2);
  ExpectRoles("help_0.txt", {{HelpLayout::kClose, "close"}}, 1);
}

}  // namespace
