// The role column of a layout source (content/layouts/*.txt), held against the button numbers a header names.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Button number -> its role, the text after '#' on its line of content/layouts/<file>.
std::map<int, std::string> LayoutRoles(const std::string& file);

// A button number and how the role column of its line begins.
struct NamedButton {
  int id;
  std::string role;
};

// The layout source has `buttons` buttons, and each named one's role begins as named; a test
// failure for each that does not.
void ExpectRoles(const std::string& file, const std::vector<NamedButton>& names, std::size_t buttons);
