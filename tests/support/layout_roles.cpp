// Reads the role column of a layout source and holds the named buttons against it.
#include "support/layout_roles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_paths.h"

// Each line that starts with an integer becomes one map entry, and ExpectRoles checks the size of
// that map before comparing the start of each named role. A number given twice keeps its last role
// and counts once, so the size check sees one button fewer.
std::map<int, std::string> LayoutRoles(const std::string& file) {
  std::map<int, std::string> roles;
  std::ifstream in(SourceDir() + "/content/layouts/" + file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int id = 0;
    if (!(words >> id)) continue;  // comments, blank, picture and background lines
    const std::size_t hash = line.find('#');
    std::string role = hash == std::string::npos ? "" : line.substr(hash + 1);
    // For a role of spaces alone the search gives npos, and the erase empties the string.
    role.erase(0, role.find_first_not_of(' '));
    roles[id] = role;
  }
  return roles;
}

void ExpectRoles(const std::string& file, const std::vector<NamedButton>& names, std::size_t buttons) {
  const std::map<int, std::string> roles = LayoutRoles(file);
  ASSERT_EQ(roles.size(), buttons) << file;
  for (const NamedButton& n : names) {
    auto it = roles.find(n.id);
    ASSERT_NE(it, roles.end()) << file << ": no button " << n.id << " for \"" << n.role << "\"";
    // Only the first n.role.size() characters are compared; a role shorter than that fails.
    EXPECT_EQ(it->second.compare(0, n.role.size(), n.role), 0)
        << file << " button " << n.id << " is \"" << it->second << "\", not \"" << n.role << "\"";
  }
}
