// The system calls: files stored whole by rename and made whole without replacing, opens that never wait on a FIFO, the failures named.
#include "sys/sys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace {

std::vector<std::string> Entries(const std::string& folder) { return FolderEntries(folder); }
using Names = std::vector<std::string>;

// Runs `body` in a child process as the user "nobody" when the tests run as root (root may write
// where the player may not); true when it returned true. The child is killed after 5 s: a call
// that waits for ever fails the test instead of hanging it.
bool InChild(const std::function<bool()>& body, bool plain_user) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(5);
    if (plain_user && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Sys : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = ScratchDir(std::string("sys_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  std::string At(const char* name) const { return dir + "/" + name; }
  std::string dir;
};

TEST_F(Sys, StoreFileReplacesTheWholeFileAndLeavesNothingBeside) {
  const std::string path = At("game.bin");
  SysFailure why = kSysOtherFailure;
  ASSERT_TRUE(SysStoreFile(path.c_str(), "first bytes", 11, &why));
  EXPECT_EQ(why, kSysOk);
  EXPECT_EQ(ReadTestFile(path), "first bytes");
  ASSERT_TRUE(SysStoreFile(path.c_str(), "2nd", 3, &why));
  EXPECT_EQ(ReadTestFile(path), "2nd");
  EXPECT_EQ(Entries(dir), Names{"game.bin"});
}

// A store killed at any moment leaves the old bytes or the new, whole; what the killed store left
// of its own is cleared once its process is gone, and nothing else.
TEST_F(Sys, AKilledStoreLeavesTheOldOrTheNewFileWhole) {
  const std::string path = At("game.bin");
  const std::string a(3000, 'a'), b(5000, 'b');
  ASSERT_TRUE(SysStoreFile(path.c_str(), a.data(), a.size(), nullptr));
  ASSERT_TRUE(WriteTestFile(At("game.bin.copy01"), "mine"));
  int caught_mid_store = 0;
  for (int round = 0; round < 20; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < 100000; ++i) {
        const std::string& bytes = i % 2 ? a : b;
        SysStoreFile(path.c_str(), bytes.data(), bytes.size(), nullptr);
      }
      _exit(0);
    }
    usleep(static_cast<useconds_t>(2000 + 700 * round));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string now = ReadTestFile(path);
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    caught_mid_store += Entries(dir).size() > 2 ? 1 : 0;
    SysClearLeftovers(path.c_str());
    ASSERT_EQ(Entries(dir), (Names{"game.bin", "game.bin.copy01"})) << "round " << round;
  }
  std::printf("%d of 20 kills came while the store's own file was there\n", caught_mid_store);
}

// A store that fails leaves the old file as it was, says why, and leaves no file of its own.
TEST_F(Sys, StoreFileThatCannotWriteSaysWhyAndKeepsTheOldFile) {
  const std::string path = At("game.bin");
  ASSERT_TRUE(WriteTestFile(path, "old"));
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  const bool refused = InChild([&] {
    SysFailure why = kSysOk;
    return !SysStoreFile(path.c_str(), "new", 3, &why) && why == kSysReadOnlyFolder;
  }, true);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadTestFile(path), "old");
  EXPECT_EQ(Entries(dir), Names{"game.bin"});

  // A folder in its place stays a folder.
  ASSERT_EQ(unlink(path.c_str()), 0);
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  SysFailure why = kSysOk;
  EXPECT_FALSE(SysStoreFile(path.c_str(), "new", 3, &why));
  EXPECT_NE(why, kSysOk);
  EXPECT_EQ(Entries(dir), Names{"game.bin"});
}

TEST_F(Sys, CreateFileNeverReplacesAFileThatIsThere) {
  const std::string path = At("dat.bin");
  SysFailure why = kSysOtherFailure;
  ASSERT_TRUE(SysCreateFile(path.c_str(), "abcd", 4, 0.001, &why));
  EXPECT_EQ(ReadTestFile(path), "abcd");
  EXPECT_FALSE(SysCreateFile(path.c_str(), "wxyz", 4, 0.001, &why));
  EXPECT_EQ(why, kSysExists);
  EXPECT_EQ(ReadTestFile(path), "abcd");
  EXPECT_EQ(Entries(dir), Names{"dat.bin"});
}

// What stands where a file is looked for and is no plain file is refused at once, never waited on
// (an open of a FIFO waits for a writer for ever), and named.
TEST_F(Sys, OpensRefuseWhatIsNoPlainFileAtOnce) {
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(At("folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("loop_b", At("loop_a").c_str()), 0);
  ASSERT_EQ(symlink("loop_a", At("loop_b").c_str()), 0);
  const struct { const char* name; SysFailure why; } cases[] = {
      {"fifo", kSysNotRegular}, {"folder", kSysDirectory}, {"loop_a", kSysLinkLoop},
      {"missing", kSysMissing}, {"/dev/null", kSysNotRegular},
  };
  for (const auto& c : cases) {
    const std::string path = c.name[0] == '/' ? std::string(c.name) : At(c.name);
    for (const bool write : {false, true}) {
      EXPECT_TRUE(InChild([&] {
        SysFile file;
        SysFailure why = kSysOk;
        const bool opened = write ? SysOpenWrite(path.c_str(), &file, &why) : SysOpenRead(path.c_str(), &file, &why);
        return !opened && !SysIsOpen(file) && why == c.why;
      }, false)) << c.name << (write ? " for writing" : " for reading");
    }
    // The stream the loaders read through says why in words: the system's for what it refused.
    EXPECT_TRUE(InChild([&] {
      std::string why;
      const bool kind = c.why == kSysNotRegular || c.why == kSysDirectory;
      return SysOpenStream(path.c_str(), &why) == nullptr &&
             why == (kind ? std::string(SysFailureText(c.why)) : std::string(std::strerror(c.why == kSysLinkLoop ? ELOOP : ENOENT)));
    }, false)) << c.name << " as a stream";
  }
}

TEST_F(Sys, EveryFailureHasItsOwnWords) {
  std::vector<std::string> texts;
  for (int f = kSysOk; f <= kSysOtherFailure; ++f) texts.push_back(SysFailureText(static_cast<SysFailure>(f)));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end());
  EXPECT_STREQ(SysFailureText(static_cast<SysFailure>(999)), SysFailureText(kSysOtherFailure));
}

// A plain file opens as a stream that reads it from its start.
TEST_F(Sys, OpensAPlainFileAsAStream) {
  ASSERT_TRUE(WriteTestFile(At("layout.gui"), "bytes"));
  std::string why = "untouched";
  std::FILE* f = SysOpenStream(At("layout.gui").c_str(), &why);
  ASSERT_NE(f, nullptr);
  char got[8] = {};
  EXPECT_EQ(std::fread(got, 1, sizeof got, f), 5u);
  EXPECT_STREQ(got, "bytes");
  EXPECT_EQ(std::fclose(f), 0);
  EXPECT_EQ(why, "untouched");
  EXPECT_EQ(SysOpenStream(nullptr, &why), nullptr);
}

// A mapping shows the file's bytes from any offset, page-aligned or not.
TEST_F(Sys, MapsAPartOfAFileFromAnyOffset) {
  std::string bytes(3 * 4096 + 100, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  ASSERT_TRUE(WriteTestFile(At("pack.db"), bytes));
  SysFile file;
  ASSERT_TRUE(SysOpenRead(At("pack.db").c_str(), &file, nullptr));
  SysFileInfo info;
  ASSERT_TRUE(SysInfoOfFile(file, &info));
  EXPECT_EQ(info.kind, kSysRegular);
  EXPECT_EQ(info.size, static_cast<std::int64_t>(bytes.size()));
  for (const std::uint64_t offset : {0ull, 1ull, 4095ull, 4096ull, 8193ull}) {
    SysMapping map;
    ASSERT_TRUE(SysMap(file, offset, 200, &map)) << offset;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(map.bytes), 200), bytes.substr(offset, 200)) << offset;
    SysReleasePages(map, map.bytes, 200);  // read again from the file when touched
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(map.bytes), 200), bytes.substr(offset, 200)) << offset;
    SysUnmap(&map);
    EXPECT_EQ(map.bytes, nullptr);
  }
  SysClose(&file);
  EXPECT_FALSE(SysIsOpen(file));
}

}  // namespace
