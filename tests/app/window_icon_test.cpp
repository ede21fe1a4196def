// The window's icon file: the built one holds the three sizes, and a bad file gives no icon.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/window_icon.h"
#include "support/test_paths.h"

namespace {

void PutWord(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A picture of w x h pixels, each 0xAARRGGBB = first + its index.
std::string Picture(std::uint32_t w, std::uint32_t h, std::uint32_t first = 0xff000000u) {
  std::string s;
  PutWord(s, w);
  PutWord(s, h);
  for (std::uint32_t i = 0; i < w * h; ++i) PutWord(s, first + i);
  return s;
}

TEST(WindowIcon, AWellMadeFileGivesItsWordsAsTheyStand) {
  std::vector<unsigned long> words;
  ASSERT_TRUE(ParseWindowIcon(Picture(2, 1) + Picture(1, 3, 0x80402010u), &words));
  const std::vector<unsigned long> want = {2, 1, 0xff000000u, 0xff000001u,
                                           1, 3, 0x80402010u, 0x80402011u, 0x80402012u};
  EXPECT_EQ(words, want);
}

TEST(WindowIcon, ABadFileGivesNoIcon) {
  const std::string good = Picture(2, 2);
  std::string nine_sizes;
  for (int i = 0; i < 9; ++i) nine_sizes += Picture(1, 1);
  const struct { const char* what; std::string bytes; } cases[] = {
      {"empty", ""},
      {"cut in a word", good.substr(0, good.size() - 1)},
      {"cut in the pixels", good.substr(0, good.size() - 4)},
      {"only a width", good.substr(0, 4)},
      {"running on past its last picture", good + std::string(4, '\0')},
      {"a width of 0", Picture(0, 2)},
      {"a height of 0", Picture(2, 0)},
      {"a width above 512", Picture(513, 1)},
      {"a huge size with no pixels", std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8)},
      {"nine sizes", nine_sizes},
  };
  for (const auto& c : cases) {
    std::vector<unsigned long> words = {1, 2, 3};
    EXPECT_FALSE(ParseWindowIcon(c.bytes, &words)) << c.what;
    EXPECT_TRUE(words.empty()) << c.what;
  }
}

// What start-up reads: the built file, or nothing when it is missing or too long.
TEST(WindowIcon, StartUpReadsTheBuiltFileAndNothingElse) {
  const std::string data = DataDir();
  if (access((data + "/icon").c_str(), R_OK) != 0) GTEST_SKIP() << "no built data at " << data;
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(data.c_str()), 0);
  const std::vector<unsigned long> icon = ReadWindowIcon();
  std::vector<unsigned long> sizes;
  for (std::size_t at = 0; at + 1 < icon.size(); at += 2 + icon[at] * icon[at + 1]) {
    sizes.push_back(icon[at]);
    sizes.push_back(icon[at + 1]);
  }
  EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 16, 32, 32, 64, 64}));
  // The drawings have opaque pixels and clear ones.
  bool opaque = false, clear = false;
  for (std::size_t i = 2; i < 2 + 16 * 16; ++i) {
    opaque = opaque || (icon[i] >> 24) == 0xff;
    clear = clear || (icon[i] >> 24) == 0;
  }
  EXPECT_TRUE(opaque && clear);

  ASSERT_EQ(chdir(ScratchDir("window_icon").c_str()), 0);
  EXPECT_TRUE(ReadWindowIcon().empty()) << "no file";
  ASSERT_TRUE(WriteTestFile("icon", std::string(9 * (2 + 512 * 512) * 4, '\x01')));
  EXPECT_TRUE(ReadWindowIcon().empty()) << "a file too long";
#ifndef _WIN32  // Windows' folders hold no FIFOs
  // A FIFO named "icon" is no icon, at once: opened plainly it would hold start-up until some
  // other program wrote into it (the alarm ends the test if it does).
  ASSERT_EQ(std::remove("icon"), 0);
  ASSERT_EQ(mkfifo("icon", 0644), 0);
  alarm(30);
  EXPECT_TRUE(ReadWindowIcon().empty()) << "a FIFO";
  alarm(0);
#endif
  std::remove("icon");
  ASSERT_EQ(chdir(here), 0);
}

}  // namespace
