// The system calls on Windows (under Wine in the test command): the record's lock, the stores, binary bytes, leftovers, the folders.
#include "sys/sys.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/record_file.h"
#include "game/world.h"
#include "support/test_paths.h"

namespace {

class SysWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = ScratchDir(std::string("win_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  std::string At(const char* name) const { return dir + "\\" + name; }
  bool Exists(const std::string& path) const {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  std::string dir;
};

// Every byte as it was: "\r\n" not made "\n", 0x1a (a text file's end) not an end.
const std::string kBinary("\r\n\x1a\0\n\r\xff", 7);

TEST_F(SysWindows, TheLockKeepsOutOnlyTheOtherLockers) {
  const std::string path = At("dat.bin");
  ASSERT_TRUE(WriteTestFile(path, "abcd"));
  SysFile first, second;
  ASSERT_TRUE(SysOpenWrite(path.c_str(), &first, nullptr));
  ASSERT_TRUE(SysOpenWrite(path.c_str(), &second, nullptr));
  EXPECT_EQ(SysTryLock(first), kSysLocked);
  EXPECT_EQ(SysTryLock(second), kSysLockBusy);
  // Windows' locks are mandatory, but the locked byte lies past any end: the other handle reads
  // and writes the file as if there were no lock.
  char got[4] = {};
  EXPECT_EQ(SysReadAt(second, 0, got, 4), 4);
  EXPECT_EQ(std::string(got, 4), "abcd");
  EXPECT_TRUE(SysWriteAt(second, 0, "wxyz", 4, nullptr));
  EXPECT_EQ(SysReadAt(first, 0, got, 4), 4);
  EXPECT_EQ(std::string(got, 4), "wxyz");
  SysClose(&first);  // closing releases the lock
  EXPECT_EQ(SysTryLock(second), kSysLocked);
  SysClose(&second);
  EXPECT_EQ(ReadTestFile(path), "wxyz");
}

TEST_F(SysWindows, StoresAndMakesFilesWholeInBinaryAndLeaveNothingBeside) {
  const std::string path = At("dat.bin");
  SysFailure why = kSysOtherFailure;
  ASSERT_TRUE(SysCreateFile(path.c_str(), kBinary.data(), kBinary.size(), 0.001, &why));
  EXPECT_EQ(why, kSysOk);
  EXPECT_EQ(ReadTestFile(path), kBinary);
  // A file that is there is never replaced by a make...
  EXPECT_FALSE(SysCreateFile(path.c_str(), "1234", 4, 0.001, &why));
  EXPECT_EQ(why, kSysExists);
  EXPECT_EQ(ReadTestFile(path), kBinary);
  // While another handle holds it open, Windows may refuse to replace it (Wine and older Windows
  // do; newer Windows replaces it): either way the file is whole, old or new, with nothing beside.
  SysFile held;
  ASSERT_TRUE(SysOpenRead(path.c_str(), &held, nullptr));
  ASSERT_EQ(SysTryLock(held), kSysLocked);
  const bool stored = SysStoreFile(path.c_str(), "1234", 4, &why);
  SysClose(&held);
  EXPECT_EQ(ReadTestFile(path), stored ? std::string("1234") : kBinary);
  EXPECT_EQ(why == kSysOk, stored);
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"dat.bin"});
  // A store replaces it whole.
  ASSERT_TRUE(SysStoreFile(path.c_str(), "1234", 4, &why));
  EXPECT_EQ(ReadTestFile(path), "1234");
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"dat.bin"});
  // The read is binary too.
  ASSERT_TRUE(SysStoreFile(path.c_str(), kBinary.data(), kBinary.size(), &why));
  SysFile file;
  ASSERT_TRUE(SysOpenRead(path.c_str(), &file, nullptr));
  char got[16] = {};
  EXPECT_EQ(SysReadAt(file, 0, got, sizeof got), 7);
  EXPECT_EQ(std::string(got, 7), kBinary);
  SysFileInfo info;
  ASSERT_TRUE(SysInfoOfFile(file, &info));
  EXPECT_EQ(info.kind, kSysRegular);
  EXPECT_EQ(info.size, 7);
  SysClose(&file);
}

TEST_F(SysWindows, FoldersAndDevicesAreRefusedAtOnce) {
  SysFile file;
  SysFailure why = kSysOk;
  EXPECT_FALSE(SysOpenRead(dir.c_str(), &file, &why));
  EXPECT_EQ(why, kSysDirectory);
  EXPECT_FALSE(SysOpenWrite(dir.c_str(), &file, &why));
  EXPECT_EQ(why, kSysDirectory);
  EXPECT_FALSE(SysOpenRead("NUL", &file, &why));
  EXPECT_NE(why, kSysOk);
  EXPECT_FALSE(SysOpenRead(At("missing").c_str(), &file, &why));
  EXPECT_EQ(why, kSysMissing);
  EXPECT_FALSE(SysIsOpen(file));
  // The data files' streams: refused alike, with the reason in words; a file reads in binary.
  std::string words;
  EXPECT_EQ(SysOpenStream(dir.c_str(), &words), nullptr);
  EXPECT_EQ(words, SysFailureText(kSysDirectory));
  EXPECT_EQ(SysOpenStream(At("missing").c_str(), &words), nullptr);
  EXPECT_EQ(words, std::strerror(ENOENT));
  ASSERT_TRUE(WriteTestFile(At("font"), kBinary));
  std::FILE* stream = SysOpenStream(At("font").c_str(), &words);
  ASSERT_NE(stream, nullptr);
  char got[16] = {};
  EXPECT_EQ(std::fread(got, 1, sizeof got, stream), 7u);
  EXPECT_EQ(std::string(got, 7), kBinary);
  std::fclose(stream);
}

TEST_F(SysWindows, OnlyTheLeftoversOfAGoneWriterAreCleared) {
  const std::string path = At("dat.bin");
  ASSERT_TRUE(WriteTestFile(path, "abcd"));
  // A process id Windows never hands out (they are multiples of 4), one that runs (ours), and a
  // player's own copies.
  const std::string gone = SysTemporaryName(path.c_str(), 999999);
  const std::string ours = SysTemporaryName(path.c_str(), SysProcessId());
  for (const std::string& f : {gone, ours, At("dat.bin.copy01"), At("dat.bin.Backup"),
                               At(".dat.bin.tarrowby-12x.tmp")}) {
    ASSERT_TRUE(WriteTestFile(f, "ab"));
  }
  SysClearLeftovers(path.c_str());
  EXPECT_FALSE(Exists(gone));
  EXPECT_TRUE(Exists(ours));
  EXPECT_TRUE(Exists(At("dat.bin.copy01")));
  EXPECT_TRUE(Exists(At("dat.bin.Backup")));
  EXPECT_TRUE(Exists(At(".dat.bin.tarrowby-12x.tmp")));
  EXPECT_EQ(ReadTestFile(path), "abcd");
}

TEST_F(SysWindows, MapsFromAnyOffsetPastTheGranularity) {
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::string path = At("pack.db");
  ASSERT_TRUE(WriteTestFile(path, bytes));
  SysFile file;
  ASSERT_TRUE(SysOpenRead(path.c_str(), &file, nullptr));
  for (std::uint64_t offset : {0ull, 1ull, 4095ull, 65537ull, 131072ull, 199990ull}) {
    SysMapping map;
    ASSERT_TRUE(SysMap(file, offset, 10, &map)) << offset;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(map.bytes), 10), bytes.substr(offset, 10));
    SysReleasePages(map, map.bytes, map.size);  // read again from the file when touched
    EXPECT_EQ(map.bytes[9], static_cast<unsigned char>(bytes[offset + 9]));
    SysUnmap(&map);
  }
  SysClose(&file);
}

TEST_F(SysWindows, ThePlayersFolderIsAppDataTarrowbyAndTheDataTheExecutables) {
  const std::string player = SysPlayerFolder();
  char appdata[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableA("APPDATA", appdata, MAX_PATH), 0u);
  EXPECT_EQ(player, std::string(appdata) + "\\Tarrowby\\");
  EXPECT_TRUE(Exists(player));
  EXPECT_EQ(std::string(record_path), player + "dat.bin");
  char exe[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, exe, MAX_PATH), 0u);
  const std::string self = exe;
  EXPECT_EQ(std::string(SysDataFolder()), self.substr(0, self.find_last_of('\\') + 1));
}

// The record's store on Windows: raised, never lowered, and never held up by another copy's lock
// (kept for the exit instead).
TEST_F(SysWindows, TheRecordRisesNeverFallsAndNeverWaitsForTheLock) {
  const std::string path = At("dat.bin");
  const char* saved = record_path;
  record_path = path.c_str();
  game.user_score = 120;
  StoreRecord();
  EXPECT_EQ(ReadTestFile(path), std::string("\x78\0\0\0", 4));
  game.user_score = 50;  // a second copy's lower score
  StoreRecord();
  EXPECT_EQ(game.run.user_record, 120);
  EXPECT_EQ(ReadTestFile(path), std::string("\x78\0\0\0", 4));
  SysFile other;
  ASSERT_TRUE(SysOpenWrite(path.c_str(), &other, nullptr));
  ASSERT_EQ(SysTryLock(other), kSysLocked);
  game.user_score = 300;
  const std::uint64_t start = SysMonotonicNanoseconds();
  StoreRecord();
  const std::uint64_t took = SysMonotonicNanoseconds() - start;
  EXPECT_LT(took, 50000000u) << "a store waited for the other copy's lock";
  EXPECT_EQ(ReadTestFile(path), std::string("\x78\0\0\0", 4));
  SysClose(&other);
  FlushRecord();
  EXPECT_EQ(ReadTestFile(path), std::string("\x2c\x01\0\0", 4));
  game.run.user_record = 0;
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 300);
  record_path = saved;
}

// The child of the test below: makes and removes the file for ever, until it is killed.
TEST(SysWindowsChild, MakesTheFileUntilKilled) {
  const char* path = std::getenv("TARROWBY_MAKE_LOOP");
  if (!path) GTEST_SKIP() << "run by KillingAMakerLeavesTheWholeFileOrNoneAndNoStrayFile";
  for (;;) {
    SysCreateFile(path, "\x01\x02\x03\x04", 4, 0.001, nullptr);
    DeleteFileA(path);
  }
}

// A copy of the game killed at any moment of making the file leaves it whole or not at all, and
// whatever of the store's own it left beside is cleared by the next start.
TEST_F(SysWindows, KillingAMakerLeavesTheWholeFileOrNoneAndNoStrayFile) {
  const std::string path = At("dat.bin");
  char self[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
  std::string command = std::string("\"") + self + "\" --gtest_filter=SysWindowsChild.*";
  ASSERT_TRUE(SetEnvironmentVariableA("TARROWBY_MAKE_LOOP", path.c_str()));
  for (int trial = 0; trial < 12; ++trial) {
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &start, &child));
    Sleep(150 + 7 * trial);  // the child's start, then some of its loop
    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    const std::string made = ReadTestFile(path);
    EXPECT_TRUE(made.empty() || made == "\x01\x02\x03\x04") << "a part file: " << made.size();
    SysClearLeftovers(path.c_str());
    for (const std::string& name : FolderEntries(dir)) EXPECT_EQ(name, "dat.bin") << trial;
    DeleteFileA(path.c_str());
  }
  SetEnvironmentVariableA("TARROWBY_MAKE_LOOP", nullptr);
}

}  // namespace
