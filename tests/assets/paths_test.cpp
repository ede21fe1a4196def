// The shared formatting buffer and the base-directory join, including results too long for them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/paths.h"

TEST(Paths, DynstrFormatsIntoTheSharedBuffer) {
  char* first = dynstr("%s_%s", "Data/GUI/menu.bmp", "info");
  EXPECT_EQ(first, dynstr_buffer);
  EXPECT_STREQ(first, "Data/GUI/menu.bmp_info");
  dynstr("Data/animation/rabbit/%d.png", 8);
  EXPECT_STREQ(first, "Data/animation/rabbit/8.png");  // the previous text is overwritten
  // The previous result may itself be an argument.
  EXPECT_STREQ(dynstr("%s_data", dynstr_buffer), "Data/animation/rabbit/8.png_data");
}

TEST(Paths, DynstrTruncatesTo511Characters) {
  std::string wide(600, 'w');
  std::memset(dynstr_buffer, 'z', sizeof dynstr_buffer);
  char* text = dynstr("<%s>", wide.c_str());
  EXPECT_EQ(std::strlen(text), 511u);
  EXPECT_EQ(std::string(text), "<" + wide.substr(0, 510));
}

TEST(Paths, GetAbsPathJoinsTheBaseDirectory) {
  std::memset(retv_absolute_path, 'z', sizeof retv_absolute_path);
  EXPECT_STREQ(GetAbsPath("menu.gui"), "menu.gui");  // the game's empty base directory
  EXPECT_EQ(GetAbsPath("x"), retv_absolute_path);
  // The buffer is cleared first: nothing of a longer earlier result remains after the terminator.
  EXPECT_EQ(std::string(retv_absolute_path, sizeof retv_absolute_path), "x" + std::string(259, '\0'));

  std::strcpy(curr_absolute_path, "/games/tarrowby/");
  EXPECT_STREQ(GetAbsPath("dat.bin"), "/games/tarrowby/dat.bin");
  std::string wide(300, 'w');
  EXPECT_EQ(std::string(GetAbsPath(wide.c_str())), "/games/tarrowby/" + wide.substr(0, 259 - 16));
  curr_absolute_path[0] = '\0';
}
