// The settings file "settings.bin": its bytes, and the mute kept from one run to the next.
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "game/record_file.h"
#include "support/test_paths.h"

namespace {

TEST(SettingsFile, Bytes) {
  struct Case {
    std::string bytes;
    bool muted;
  };
  const Case cases[] = {
      {"", false},                              // no file: the defaults
      {std::string("\x01\0\0", 3), false},      // short: the defaults
      {std::string("\x01\0\0\0", 4), true},
      {std::string("\x00\0\0\0", 4), false},
      {std::string("\xFE\xFF\xFF\xFF", 4), false},  // bits of later settings: not the mute
      {std::string("\x03\0\0\0\x07", 5), true},     // a longer file of a later version
  };
  for (const Case& c : cases) {
    const Settings s = ParseSettings(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(s.muted, c.muted) << c.bytes.size() << " bytes";
  }
  unsigned char b[4];
  SettingsBytes(Settings{true}, b);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 4), std::string("\x01\0\0\0", 4));
}

TEST(SettingsFile, TheMuteIsKeptBesideTheRecord) {
  const std::string folder = ScratchDir("settings_file");
  const std::string record = folder + "/dat.bin";
  const char* saved = record_path;
  record_path = record.c_str();
  EXPECT_EQ(SettingsPath(), folder + "/settings.bin");
  EXPECT_FALSE(ReadSettings().muted);
  ASSERT_TRUE(StoreSettings(Settings{true}));
  EXPECT_TRUE(ReadSettings().muted);
  ASSERT_TRUE(StoreSettings(Settings{false}));
  EXPECT_FALSE(ReadSettings().muted);
  EXPECT_EQ(ReadTestFile(folder + "/settings.bin"), std::string("\0\0\0\0", 4));
  record_path = saved;
}

}  // namespace
