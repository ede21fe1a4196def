// The saved game on disk: saved and resumed beside the record, hostile saves set aside with their
// line, the save removed once the game is over, and a writer killed during a save.
#include "game/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/load_report.h"
#include "game/record_file.h"
#include "game/save_format.h"
#include "game/world.h"
#include "support/fresh_start.h"
#include "support/test_paths.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::vector<std::string> report_lines;
void KeepLine(const char* line) { report_lines.push_back(line); }

std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A game in progress in a folder of its own, beside a record of 57.
class SaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = ScratchDir("save_file");
    record = folder + "/dat.bin";
    saved_record_path = record_path;
    record_path = record.c_str();
    ASSERT_TRUE(WriteTestFile(record, std::string("\x39\0\0\0", 4)));
    StartFreshGame(20270104u);
    game.n_carrots = 23;
    game.user_score = 11;
    game.run.mode = ToolMode::kBuild;
    Rabbit r;
    r.home = game.selection;
    r.carrot = 2;
    game.rabbits.push_back(r);
    report_lines.clear();
    SetLoadReportSink(KeepLine);
  }
  void TearDown() override {
    SetLoadReportSink(nullptr);
    record_path = saved_record_path;
    game = GameState{};
  }
  std::string Save() const { return folder + "/game.bin"; }

  std::string folder, record;
  const char* saved_record_path = nullptr;
};

TEST_F(SaveFile, IsBesideTheRecord) {
  EXPECT_EQ(SavePath(), folder + "/game.bin");
  EXPECT_EQ(RefusedSavePath(), folder + "/game.bin.bad");
  record_path = "dat.bin";
  EXPECT_EQ(SavePath(), "game.bin");
}

TEST_F(SaveFile, ASavedGameIsResumedWhole) {
  ASSERT_TRUE(SaveGame());
  const Bytes saved = WriteSave(game);
  EXPECT_EQ(ReadTestFile(Save()), AsText(saved));
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"dat.bin", "game.bin"})) << "a stray file";

  StartFreshGame(99u);  // another game is being played when the save is read
  game.run.user_record = 57;
  ASSERT_TRUE(ResumeSavedGame());
  EXPECT_EQ(WriteSave(game), saved);
  EXPECT_EQ(game.n_carrots, 23);
  EXPECT_EQ(game.run.mode, ToolMode::kBuild);
  EXPECT_EQ(game.run.user_record, 57) << "the record comes from dat.bin";
  ASSERT_EQ(game.rabbits.size(), 1u);
  EXPECT_EQ(game.rabbits.front().home, game.selection);
  EXPECT_EQ(game.rabbits.front().carrot, 2);
  EXPECT_TRUE(report_lines.empty());
  EXPECT_EQ(ReadTestFile(record), std::string("\x39\0\0\0", 4));
}

TEST_F(SaveFile, NoSaveIsAFreshGameWithoutAWord) {
  const Bytes before = WriteSave(game);
  EXPECT_FALSE(ResumeSavedGame());
  EXPECT_EQ(WriteSave(game), before);
  EXPECT_TRUE(report_lines.empty());
}

TEST_F(SaveFile, AGameThatIsOverIsNotKept) {
  ASSERT_TRUE(SaveGame());
  ASSERT_EQ(access(Save().c_str(), F_OK), 0);
  game.game_over = true;
  EXPECT_TRUE(SaveGame());
  EXPECT_NE(access(Save().c_str(), F_OK), 0) << "the ended game's save is still there";
  RemoveSave();  // nothing to remove: no harm
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"dat.bin"}));
}

// Each hostile save: one line saying why, set aside under game.bin.bad, the game as it was, the
// record untouched.
TEST_F(SaveFile, AHostileSaveIsSetAsideWithItsLine) {
  auto spoiled = [&](const std::function<void(GameState&)>& spoil) {
    const Bytes good = WriteSave(game);
    GameState s;
    EXPECT_TRUE([&] {
      std::string why;
      return ReadSave(good.data(), good.size(), &s, &why);
    }());
    spoil(s);
    return AsText(WriteSave(s));
  };
  const std::string good = AsText(WriteSave(game));
  const std::string cut_short = "holds " + std::to_string(good.size() - kSaveHeaderSize - 3) +
                                " bytes of game where its header says " +
                                std::to_string(good.size() - kSaveHeaderSize) + " (cut short or added to)";
  std::string resealed_version = good;
  resealed_version[4] = 2;
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"empty", "", "is 0 bytes, shorter than its header"},
      {"short", good.substr(0, 9), "is 9 bytes, shorter than its header"},
      {"another version", resealed_version, "is version 2; the game reads version 1"},
      {"cut short", good.substr(0, good.size() - 3), cut_short.c_str()},
      {"a bad checksum", good.substr(0, 20) + char(good[20] ^ 0x40) + good.substr(21), "has a bad checksum"},
      {"a hole state out of range", spoiled([](GameState& s) { s.holes[6].state = 9; }),
       "hole 6: state 9 is out of range (0 to 2)"},
      {"more rabbits than a hole holds", spoiled([](GameState& s) { s.holes[3].count = 12; }),
       "hole 3: rabbits inside 12 is out of range (0 to 3)"},
      {"a position not finite", spoiled([](GameState& s) { s.rabbits.front().position.x = NAN; }),
       "rabbit 0: position is not a finite number"},
      {"a count past its bound", spoiled([](GameState& s) { s.eagles.resize(kSaveMaxEagles + 1); }),
       "eagle count 1025 is past its bound 1024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteTestFile(Save(), c.bytes));
    report_lines.clear();
    const Bytes before = WriteSave(game);
    EXPECT_FALSE(ResumeSavedGame());
    EXPECT_EQ(WriteSave(game), before) << "the game changed";
    ASSERT_EQ(report_lines.size(), 1u);
    EXPECT_EQ(report_lines[0], "tarrowby: saved game \"" + Save() + "\": " + c.why + "; set aside as " +
                                   Save() + ".bad, a new game starts");
    EXPECT_NE(access(Save().c_str(), F_OK), 0) << "the refused save is still in the game's way";
    EXPECT_EQ(ReadTestFile(Save() + ".bad"), c.bytes);
    EXPECT_EQ(ReadTestFile(record), std::string("\x39\0\0\0", 4)) << "the record was touched";
  }
}

// What can't be read as a file at all: a folder, a FIFO (whose open would wait for a writer for
// ever), a file longer than any save.
TEST_F(SaveFile, WhatIsNoFileIsSetAsideAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* why;
  };
  const std::string save = Save();
  const Case cases[] = {
      {"a folder", [&] { mkdir(save.c_str(), 0755); }, "can't be read: it is a folder, not a file"},
      {"a FIFO", [&] { mkfifo(save.c_str(), 0644); }, "can't be read: it is a FIFO or a device, not a plain file"},
      {"too long", [&] { WriteTestFile(save, ""); truncate(save.c_str(), kSaveMaxBytes + 1); },
       "can't be read: it is 8388609 bytes, longer than any of its kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    report_lines.clear();
    EXPECT_FALSE(ResumeSavedGame());
    ASSERT_EQ(report_lines.size(), 1u);
    EXPECT_NE(report_lines[0].find(c.why), std::string::npos) << report_lines[0];
    EXPECT_NE(access(save.c_str(), F_OK), 0);
    const std::string aside = save + ".bad";
    rmdir(aside.c_str());
    unlink(aside.c_str());
  }
}

// A save killed at any moment: the file is the earlier save or the new one, whole, and once the
// next start has run no file of the store's is left.
TEST_F(SaveFile, AKillDuringASaveLeavesTheOldSaveOrTheNew) {
  ASSERT_TRUE(SaveGame());
  int cut_in_the_store = 0;  // kills that left the store's own file: the kill came mid-store
  for (int trial = 0; trial < 60; ++trial) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n) {
        game.n_carrots = n % 90;
        for (int i = 0; i < 30; ++i) game.rabbits.push_back(game.rabbits.front());
        SaveGame(n % 2 == 0 ? kSysStoreNoWait : kSysStoreWaitsForDisk);  // a frame's save, a run's last
        game.rabbits.resize(1);
      }
    }
    usleep(static_cast<useconds_t>(200 + (trial * 397) % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string bytes = ReadTestFile(Save());
    GameState s;
    std::string why;
    ASSERT_TRUE(ReadSave(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &s, &why))
        << "trial " << trial << ": " << why;
    if (FolderEntries(folder).size() > 2) ++cut_in_the_store;
  }
  EXPECT_GT(cut_in_the_store, 0) << "no kill came while a save was being stored";
  report_lines.clear();
  ASSERT_TRUE(ResumeSavedGame());  // the next start
  EXPECT_TRUE(report_lines.empty());
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"dat.bin", "game.bin"})) << "a stray file";
}

}  // namespace
