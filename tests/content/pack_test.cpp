// The built texture pack holds every picture start-up loads, readable through the game's pack reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/pack_database.h"
#include "assets/textures.h"
#include "content/content_tools.h"
#include "draw/gl_state.h"
#include "gui/layout.h"
#include "support/test_textures.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

namespace {

// Every picture key start-up loads, with the animation frames numbered from 1.
std::vector<std::string> StartupKeys() {
  // These strings are lookup keys inside the pack, not files opened from disk, so each must match
  // the pack's entry name exactly, folder part and extension included.
  std::vector<std::string> keys = {
      "Data/GUI/cursors/cursor.png", "Data/GUI/cursors/bait.png", "Data/GUI/cursors/build.png",
      "Data/GUI/cursors/hole.png", "Data/GUI/cursors/skill.png", "Data/GUI/cursors/spawn.png",
      "Data/GUI/cursors/take.png", "Data/carrot.png", "Data/glow_area.png", "Data/GUI/menu.bmp",
      "Data/GUI/credits.png", "Data/GUI/help.png", "Data/GUI/add.png", "Data/GUI/back.png",
      "Data/GUI/background.jpg", "Data/GUI/build.png", "Data/GUI/build_selected.png",
      "Data/GUI/build_disabled.png", "Data/GUI/building.png", "Data/GUI/building_pb.png",
      "Data/GUI/carrots.png", "Data/GUI/hole.png", "Data/GUI/hole_selected.png",
      "Data/GUI/move.png", "Data/GUI/move_selected.png", "Data/GUI/move_disabled.png",
      "Data/GUI/sacrifice.png", "Data/GUI/sacrifice_selected.png",
      "Data/GUI/sacrifice_disabled.png", "Data/GUI/skill.png", "Data/GUI/target_base.png",
      "Data/GUI/target.png", "Data/GUI/tray_bar.png", "Data/GUI/sign.png", "Data/GUI/skills.png",
      "Data/GUI/arrow.png", "Data/GUI/1x.png", "Data/GUI/2x.png", "Data/GUI/close.png",
      "Data/GUI/game_over.png", "Data/GUI/help_0.jpg"};
  // Five skills in three looks add 15 keys; the empty look gives the plain name, such as
  // "Data/GUI/pu_build.png".
  for (const char* skill : {"build", "eval", "evasion", "progeny", "speed"}) {
    for (const char* look : {"_disabled", "", "_dcr"}) {
      keys.push_back(std::string("Data/GUI/pu_") + skill + look + ".png");
    }
  }
  const struct { const char* folder; int frames; } animations[] = {
      {"Data/GUI/hints", 5}, {"Data/animation/rabbit", 8}, {"Data/animation/rabbit_carrot", 8},
      {"Data/animation/rabbit_taken", 2}, {"Data/animation/eagle", 30}};
  // Frame numbers carry no leading zeros: the eagle runs from "Data/animation/eagle/1.png" to
  // "Data/animation/eagle/30.png".
  for (const auto& a : animations) {
    for (int i = 1; i <= a.frames; ++i) keys.push_back(std::string(a.folder) + "/" + std::to_string(i) + ".png");
  }
  return keys;
}

TEST(ContentPack, HoldsEveryStartupPictureWithMatchingSizes) {
  Database pack((DataDir() + "/textures_pack").c_str());
  ASSERT_FALSE(pack.keys.empty()) << "no pack in " << DataDir();
  for (const std::string& key : StartupKeys()) {
    SCOPED_TRACE(key);
    TextureInfo info;
    std::vector<unsigned char> pixels;
    // A failed read must stop the test here, since the size and pixel checks below rely on info
    // and pixels being filled.
    ASSERT_TRUE(ReadPicturePixels(pack, key.c_str(), &info, &pixels));
    EXPECT_GT(info.width, 0);
    EXPECT_GT(info.height, 0);
    // Four bytes per pixel with no row padding; a 4 x 4 picture holds 64 bytes.
    ASSERT_EQ(pixels.size(), size_t(info.width) * size_t(info.height) * 4);
    bool visible = false;
    // Byte 3 of each pixel is its alpha. One pixel that isn't fully clear is enough, so the scan
    // stops at the first.
    for (size_t i = 3; i < pixels.size() && !visible; i += 4) visible = pixels[i] != 0;
    EXPECT_TRUE(visible) << "the picture is fully transparent";
  }
}

TEST(ContentPack, RecordsLieInsideTheDataFileAndNamesAreTerminated) {
  Database pack((DataDir() + "/textures_pack").c_str());
  const size_t db_size = ReadBytes(DataDir() + "/textures_pack.db").size();
  ASSERT_FALSE(pack.keys.empty());
  for (const Database::Key& key : pack.keys) {
    // The search stays within the fixed name array. It has to pass before the name is used as a C
    // string by the trace and the lookup below.
    ASSERT_NE(std::memchr(key.name, 0, sizeof key.name), nullptr);
    SCOPED_TRACE(key.name);
    // A record may end exactly at the end of the file: offset 100 with size 28 fits a file of 128
    // bytes, but not one of 127.
    EXPECT_LE(size_t(key.offset) + key.size, db_size);
    // The pointer difference is this entry's index. A lookup by name gives one index, so if two
    // entries shared a name, at least one of them would fail to match.
    EXPECT_EQ(pack.GetKeyID(key.name), &key - pack.keys.data()) << "a name is listed twice";
  }
}

// A one-picture pack made by the packer from a fixture, checked byte by byte and on screen.
class PackerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so the tests below can count
    // on the packer being there.
    if (ToolPath("packer").empty()) GTEST_SKIP() << "built without the data tools";
    // Each test its own folder: ctest runs them side by side.
    dir_ = ScratchDir(std::string("content_packer_") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(WriteTestFile(dir_ + "/band.svg", kTwoBandSvg));
  }
  // Returns the packer's exit status, 0 for success. The source pictures, the manifest and the
  // finished pack all share dir_, so manifest lines name sources relative to it.
  int Pack(const std::string& manifest, std::string& output) {
    WriteTestFile(dir_ + "/manifest.txt", manifest);
    return RunTool("packer", {dir_, dir_ + "/manifest.txt", dir_}, output);
  }
  std::string dir_;
};

TEST_F(PackerFixture, WritesBottomRowFirstWithStraightAlpha) {
  std::string output;
  ASSERT_EQ(Pack("# a comment\nData/band.png band.svg\n", output), 0) << output;
  Database pack((dir_ + "/textures_pack").c_str());
  // One picture takes two entries in the pack; the comment line in the manifest adds none.
  ASSERT_EQ(pack.keys.size(), 2u);
  TextureInfo info;
  std::vector<unsigned char> px;
  ASSERT_TRUE(ReadPicturePixels(pack, "Data/band.png", &info, &px));
  ASSERT_EQ(info.width, 4);
  ASSERT_EQ(info.height, 4);
  // First row: the bottom of the picture, orange at half opacity, colour not darkened.
  EXPECT_NEAR(px[0], 255, 2);
  // Straight alpha keeps green near 128. Colours left premultiplied at half opacity would give
  // about 64 here, and about 128 for red.
  EXPECT_NEAR(px[1], 128, 3);
  EXPECT_NEAR(px[2], 0, 2);
  EXPECT_NEAR(px[3], 128, 2);
  // Last row: the top, opaque red.
  const unsigned char* top = &px[3 * 4 * 4];
  // The top row starts at byte 48, after three rows of 4 pixels at 4 bytes each. Being opaque, its
  // colour is the same premultiplied or not, so exact values are expected.
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(top[1], 0);
  EXPECT_EQ(top[2], 0);
  EXPECT_EQ(top[3], 255);
}

TEST_F(PackerFixture, PictureShowsUprightInTheGame) {
  std::string output;
  ASSERT_EQ(Pack("Data/band.png band.svg\n", output), 0) << output;
  RequireGLContext();
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The pack is opened below by a bare relative name, so the working directory has to be the
  // scratch folder while it is opened and read.
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  // LoadTexture isn't handed a pack, so the global one is replaced; it stays replaced after this
  // test.
  Textures_db = Database("textures_pack");
  unsigned int texture = 0;
  bool loaded = LoadTexture(&texture, "Data/band.png", true);
  // The old directory is restored before the load result is asserted, so a failed load doesn't
  // leave later tests in the scratch folder.
  ASSERT_EQ(chdir(cwd), 0);
  ASSERT_TRUE(loaded);
  GLState::ClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLState::Color(1, 1, 1, 1);
  // Centre 256 and half size 256 span 0 to 512 on both axes, filling the layout space.
  GUILab::Button whole(texture, 256, 256, 256, 256);
  whole.Display();
  // Rows count from the bottom, so y 480 falls in the upper band and y 30 in the lower, both far
  // from the filtered edge near 256.
  TestPixel top = ReadTestPixel(256, 480), bottom = ReadTestPixel(256, 30);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.g, 15);
  EXPECT_NEAR(bottom.r, 128, 6);  // half-transparent orange over black
  // Green 128 at half opacity over black shows as about 64; a colour already darkened by its alpha
  // would come out near 32.
  EXPECT_NEAR(bottom.g, 64, 6);
  glDeleteTextures(1, &texture);
}

TEST_F(PackerFixture, NamesEveryMissingOrBrokenSourceAndWritesNoPack) {
  WriteTestFile(dir_ + "/broken.svg", "<svg this is not");
  std::string output;
  // The good source sits between bad ones, so a packer that stopped at its first error would leave
  // gone_c.svg and broken.svg unnamed.
  EXPECT_NE(Pack("Data/a.png gone_a.svg\nData/b.png band.svg\nData/c.png gone_c.svg\n"
                 "Data/d.png broken.svg\n",
                 output),
            0);
  for (const char* name : {"gone_a.svg", "gone_c.svg", "broken.svg"}) {
    EXPECT_NE(output.find(name), std::string::npos) << name << " not named in:\n" << output;
  }
  EXPECT_EQ(output.find("band.svg"), std::string::npos) << output;
  // Data/b.png is the entry whose source is good, so its absence shows that not even a partial
  // pack was written.
  EXPECT_FALSE(Database((dir_ + "/textures_pack").c_str()).IsKey("Data/b.png_info"));
}

TEST_F(PackerFixture, RefusesADuplicateKeyOrAMalformedLine) {
  // The first manifest repeats a key with the same source, which must still be refused; the second
  // has a third word on its line.
  const char* const manifests[] = {"Data/a.png band.svg\nData/a.png band.svg\n",
                                   "Data/a.png band.svg extra\n"};
  for (const char* manifest : manifests) {
    std::string output;
    EXPECT_NE(Pack(manifest, output), 0) << manifest;
    // Only the manifest's name and the colon are matched; the line number after them isn't
    // checked.
    EXPECT_NE(output.find("manifest.txt:"), std::string::npos) << output;
  }
}

}  // namespace
