// When the game is saved: every 10 s of play, when the menu opens, not while another screen
// pauses it, and its save removed once the game is over; nothing at all before saving is on.
#include "app/save_points.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "game/record_file.h"
#include "game/save_file.h"
#include "game/world.h"
#include "gui/screen_state.h"
#include "math/frame_time.h"
#include "support/fresh_start.h"
#include "support/test_paths.h"

namespace {

class SavePointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = ScratchDir("save_points");
    record = folder + "/dat.bin";
    saved_record_path = record_path;
    record_path = record.c_str();
    StartFreshGame(20270104u);
    screens = ScreenState{};
    screens.show_menu = false;
    save_points = SavePoints();
    save_points.on = true;
    frame_seconds = 0.1f;
  }
  void TearDown() override {
    save_points = SavePoints();
    record_path = saved_record_path;
    screens = ScreenState{};
    game = GameState{};
  }
  bool Saved() const { return access(SavePath().c_str(), F_OK) == 0; }
  // `frames` game frames of 0.1 s; true when the last one saved the game.
  bool PlayFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      unlink(SavePath().c_str());
      SaveWhenDue(true, false);
    }
    return Saved();
  }

  std::string folder, record;
  const char* saved_record_path = nullptr;
};

TEST_F(SavePointsTest, EveryTenSecondsOfPlay) {
  EXPECT_FALSE(PlayFor(99)) << "saved before 10 s of play";
  EXPECT_TRUE(PlayFor(1)) << "not saved after 10 s of play";
  EXPECT_FALSE(PlayFor(99));
  EXPECT_TRUE(PlayFor(1)) << "not saved after the next 10 s";
}

TEST_F(SavePointsTest, OtherScreensDoNotCountAsPlay) {
  EXPECT_FALSE(PlayFor(50));
  screens.show_skills = true;
  for (int i = 0; i < 200; ++i) SaveWhenDue(false, false);
  EXPECT_FALSE(Saved()) << "the shop's time counted as play";
  screens.show_skills = false;
  EXPECT_FALSE(PlayFor(49));
  EXPECT_TRUE(PlayFor(1));
}

TEST_F(SavePointsTest, WhenTheMenuOpensAndNotWhileItStays) {
  PlayFor(30);
  unlink(SavePath().c_str());
  screens.show_menu = true;   // the game's frame opened it
  SaveWhenDue(true, false);
  EXPECT_TRUE(Saved()) << "not saved when the menu opened";
  unlink(SavePath().c_str());
  SaveWhenDue(false, true);   // the menu's own frames
  EXPECT_FALSE(Saved()) << "saved again while the menu stayed";
  screens.show_menu = false;
  EXPECT_FALSE(PlayFor(99)) << "the 10 s of play did not start again at the menu's save";
}

TEST_F(SavePointsTest, AGameThatEndsLeavesNoSave) {
  SaveNow();
  ASSERT_TRUE(Saved());
  game.game_over = true;
  SaveWhenDue(true, false);
  EXPECT_FALSE(Saved()) << "the ended game's save is still there";
  screens.show_menu = true;
  SaveWhenDue(true, false);  // the menu opens after the end: nothing to save
  SaveNow();                 // nor at exit
  EXPECT_FALSE(Saved());
}

TEST_F(SavePointsTest, NothingIsWrittenBeforeSavingIsOn) {
  save_points.on = false;
  PlayFor(200);
  screens.show_menu = true;
  SaveWhenDue(true, false);
  SaveNow();
  KeepMute(true);
  EXPECT_EQ(access(SavePath().c_str(), F_OK), -1);
  EXPECT_EQ(access((folder + "/settings.bin").c_str(), F_OK), -1);
}

}  // namespace
