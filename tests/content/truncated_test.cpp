// Cut short, every built data file is refused by the game's own reader, or an effect read only as far as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/pack_database.h"
#include "assets/textures.h"
#include "content/content_tools.h"
#include "draw/text.h"
#include "fx/effect.h"
#include "gui/layout_reader.h"
#include "support/test_textures.h"
#include "support/test_paths.h"

namespace {

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

TEST(ContentTruncated, ReadersRefuseShortCopiesOfTheBuiltFiles) {
  const std::string dir = ScratchDir("content_truncated");
  const std::string gui = ReadBytes(DataDir() + "/interface.gui"), menu = ReadBytes(DataDir() + "/menu.gui");
  const std::string font = ReadBytes(DataDir() + "/font"), effect = ReadBytes(DataDir() + "/point.kfx");
  ASSERT_FALSE(gui.empty() || menu.empty() || font.empty() || effect.empty());
  std::vector<KFX::Block> whole_effect;
  ASSERT_TRUE(KFX::ReadEffectFile((DataDir() + "/point.kfx").c_str(), whole_effect));
  for (double keep : {0.0, 0.5, 0.999}) {
    SCOPED_TRACE(keep);
    LayoutData layout;
    for (const std::string* whole : {&gui, &menu}) {
      std::string cut = whole->substr(0, size_t(double(whole->size()) * keep));
      EXPECT_FALSE(ParseLayout(Bytes(cut), cut.size(), layout));
    }
    std::string cut_font = font.substr(0, size_t(double(font.size()) * keep));
    FontPicture picture;
    EXPECT_FALSE(ParseFont(Bytes(cut_font), cut_font.size(), picture));
    // An effect cut inside its last block keeps the blocks before the cut and the cut block as far
    // as it goes; only a cut inside the header refuses the file.
    size_t effect_length = std::max<size_t>(11, size_t(double(effect.size()) * keep)) - 8;
    std::string cut_effect = effect.substr(0, effect_length);
    ASSERT_TRUE(WriteTestFile(dir + "/cut.kfx", cut_effect));
    std::vector<KFX::Block> blocks;
    bool read = KFX::ReadEffectFile((dir + "/cut.kfx").c_str(), blocks);
    if (keep == 0.0) {
      EXPECT_FALSE(read);
      EXPECT_TRUE(blocks.empty());
    } else {
      EXPECT_TRUE(read);
      EXPECT_GE(blocks.size(), 1u);
      EXPECT_LE(blocks.size(), whole_effect.size());
    }
  }
  // A data file cut short: records past its end cannot be read; those before it still can.
  const std::string db = ReadBytes(DataDir() + "/textures_pack.db");
  ASSERT_TRUE(WriteTestFile(dir + "/textures_pack.db", db.substr(0, db.size() / 2)));
  ASSERT_TRUE(WriteTestFile(dir + "/textures_pack.pl", ReadBytes(DataDir() + "/textures_pack.pl")));
  Database pack((dir + "/textures_pack").c_str());
  ASSERT_FALSE(pack.keys.empty());
  TextureInfo info;
  std::vector<unsigned char> pixels;
  EXPECT_TRUE(ReadPicturePixels(pack, "Data/GUI/cursors/cursor.png", &info, &pixels));
  EXPECT_FALSE(ReadPicturePixels(pack, "Data/animation/eagle/30.png", &info, &pixels));
}

}  // namespace
