// The record file "dat.bin": its bytes, reading it, replacing it whole, a writer killed midway,
// two copies of the game writing it, and the owner's links and permission bits.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "assets/load_report.h"
#include "game/record_file.h"
#include "game/world.h"
#include "support/test_paths.h"
#include "sys/sys.h"

namespace {

std::string RecordBytes(std::int32_t v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
  return s;
}

std::vector<std::string> Entries(const std::string& folder) { return FolderEntries(folder); }

using Names = std::vector<std::string>;

// The calls that make a process wait until the disk has the data, counted as the game makes them.
// This test executable's own definitions stand in for the C library's and hand each call on.
int disk_waits = 0;

}  // namespace

extern "C" int fsync(int fd) {
  ++disk_waits;
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  ++disk_waits;
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
  return real(fd);
}

namespace {

std::int32_t StoredRecord(const char* path) {
  const std::string bytes = ReadTestFile(path);
  std::int32_t v = -12345;
  if (bytes.size() == 4) std::memcpy(&v, bytes.data(), 4);
  return v;
}

mode_t Bits(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Runs `body` in a child process as a user without root's right to ignore permission bits (when
// the tests run as root: the user "nobody", 65534); true when it returned true.
bool AsPlainUser(const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives the folder to the plain user (when running as root), so it may write there.
void GiveFolderToPlainUser(const char* folder) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder, 65534, 65534), 0);
  }
}

// The files are relative to the current folder: each test gets a private one.
class RecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("record_") + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    ASSERT_EQ(chdir(ScratchDir(name).c_str()), 0);
    game.run.developer_mode = false;
  }
};

class RecordRoundTrip : public RecordFile, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(RecordRoundTrip, StoresFourLittleEndianBytesAndReadsThemBack) {
  game.user_score = GetParam();
  StoreRecord();
  EXPECT_EQ(game.run.user_record, GetParam());
  EXPECT_EQ(ReadTestFile("dat.bin"), RecordBytes(GetParam()));
  EXPECT_EQ(Entries("."), Names{"dat.bin"});
  game.run.user_record = 12345;
  ReadRecord();
  EXPECT_EQ(game.run.user_record, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Values, RecordRoundTrip,
                         ::testing::Values(0, 1, 42, 256, 0x12345678, INT32_MAX, -1));

TEST_F(RecordFile, ReadsTheBytesAsLittleEndian) {
  ASSERT_TRUE(WriteTestFile("dat.bin", std::string("\x2a\x00\x00\x00", 4)));
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 42);
  ASSERT_TRUE(WriteTestFile("dat.bin", std::string("\x01\x02\x03\x04", 4)));
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 0x04030201);
}

TEST_F(RecordFile, AMissingOrShortFileReadsAsZero) {
  game.run.user_record = 7;
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 0);
  const std::string whole = RecordBytes(42);
  for (size_t n = 0; n < 4; ++n) {
    ASSERT_TRUE(WriteTestFile("dat.bin", whole.substr(0, n)));
    game.run.user_record = 7;
    ReadRecord();
    EXPECT_EQ(game.run.user_record, 0) << n << " bytes";
  }
}

TEST_F(RecordFile, ARecordThatCannotBeWrittenStaysInMemory) {
  // The record itself can't be replaced: it is a folder.
  ASSERT_EQ(mkdir("dat.bin", 0755), 0);
  ASSERT_EQ(mkdir("dat.bin/keep", 0755), 0);
  game.user_score = 60;
  StoreRecord();
  EXPECT_EQ(game.run.user_record, 60);
  EXPECT_EQ(Entries("."), Names{"dat.bin"});
  EXPECT_EQ(Entries("dat.bin"), Names{"keep"});
}

// A new record is written in every frame in which the score passes it: no frame may wait on the
// disk for it (a kill still leaves a whole record: KillingTheWriterNeverLeavesAPartRecord).
TEST_F(RecordFile, WritingTheRecordNeverWaitsForTheDisk) {
  disk_waits = 0;
  for (std::int32_t v = 1; v <= 5; ++v) {
    game.user_score = v;
    StoreRecord();
  }
  EXPECT_EQ(disk_waits, 0);
  EXPECT_EQ(StoredRecord("dat.bin"), 5);
}

// Two copies of the game in one folder: the one that scores less later never lowers the record,
// and takes the higher one into memory for its board.
TEST_F(RecordFile, ASecondCopyNeverLowersTheRecord) {
  ReadRecord();  // both copies start with no record
  ASSERT_EQ(game.run.user_record, 0);
  const pid_t copy_a = fork();
  ASSERT_GE(copy_a, 0);
  if (copy_a == 0) {
    game.user_score = 2;
    StoreRecord();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(copy_a, &status, 0), copy_a);
  game.user_score = 1;  // copy B passes its own record of 0
  StoreRecord();
  EXPECT_EQ(StoredRecord("dat.bin"), 2);
  EXPECT_EQ(game.run.user_record, 2);
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 2);
  game.user_score = 3;
  StoreRecord();
  EXPECT_EQ(StoredRecord("dat.bin"), 3);
}

// Two copies writing at once, each its rising scores: whoever reads the file sees a whole record
// that never falls, and at the end the higher of the two; no temporary file is left behind.
TEST_F(RecordFile, TwoCopiesWritingAtOnceKeepTheHigherRecord) {
  const int writes = 20000;
  pid_t copies[2];
  for (int c = 0; c < 2; ++c) {
    copies[c] = fork();
    ASSERT_GE(copies[c], 0);
    if (copies[c] == 0) {
      game.run.user_record = 0;
      // Copy 0 scores the even numbers, copy 1 the odd ones, interleaving in time.
      for (int v = 1; v <= writes; ++v) {
        game.user_score = 2 * v + c;
        StoreRecord();
      }
      FlushRecord();  // a last store that met the other's lock, as at exit
      _exit(0);
    }
  }
  std::int32_t seen = 0;
  bool fell = false;
  for (int running = 2; running > 0;) {
    const std::int32_t now = StoredRecord("dat.bin");
    if (now != -12345) {
      fell = fell || now < seen;
      seen = std::max(seen, now);
    }
    for (pid_t& pid : copies) {
      int status = 0;
      if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        --running;
      }
    }
  }
  EXPECT_FALSE(fell);
  EXPECT_EQ(StoredRecord("dat.bin"), 2 * writes + 1);
  EXPECT_EQ(Entries("."), Names{"dat.bin"});
}

// The record file keeps what its owner made of it.
TEST_F(RecordFile, KeepsItsPermissionBits) {
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(1)));
  ASSERT_EQ(chmod("dat.bin", 0604), 0);
  game.user_score = 5;
  StoreRecord();
  EXPECT_EQ(StoredRecord("dat.bin"), 5);
  EXPECT_EQ(Bits("dat.bin"), 0604u);
}

TEST_F(RecordFile, ALinkIsFollowedAndStaysALink) {
  ASSERT_EQ(mkdir("saves", 0755), 0);
  ASSERT_TRUE(WriteTestFile("saves/best", RecordBytes(1)));
  ASSERT_EQ(symlink("saves/best", "dat.bin"), 0);
  game.user_score = 7;
  StoreRecord();
  struct stat st;
  ASSERT_EQ(lstat("dat.bin", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(StoredRecord("saves/best"), 7);
  EXPECT_EQ(Entries("saves"), Names{"best"});
  game.run.user_record = 0;
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 7);
}

TEST_F(RecordFile, AReadOnlyRecordStaysUnwritten) {
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(1)));
  ASSERT_EQ(chmod("dat.bin", 0444), 0);
  GiveFolderToPlainUser(".");
  EXPECT_TRUE(AsPlainUser([] {
    game.user_score = 9;
    StoreRecord();
    return game.run.user_record == 9;  // the record lives on in memory
  }));
  EXPECT_EQ(StoredRecord("dat.bin"), 1);
  EXPECT_EQ(Bits("dat.bin"), 0444u);
  EXPECT_EQ(Entries("."), Names{"dat.bin"});
}

// A folder the player can't write, with a record file the player may write: it is written in
// place, as a plain open for writing would.
TEST_F(RecordFile, AFolderWithoutRoomForAnotherFileIsWrittenInPlace) {
  ASSERT_TRUE(WriteTestFile("dat.bin", std::string("\x01\x00\x00\x00tail", 8)));
  ASSERT_EQ(chmod("dat.bin", 0666), 0);
  ASSERT_EQ(chmod(".", 0555), 0);  // root's folder in any case: the plain user can't add to it
  struct stat before;
  ASSERT_EQ(stat("dat.bin", &before), 0);
  EXPECT_TRUE(AsPlainUser([] {
    game.user_score = 11;
    StoreRecord();
    return game.run.user_record == 11;
  }));
  ASSERT_EQ(chmod(".", 0755), 0);
  EXPECT_EQ(ReadTestFile("dat.bin"), RecordBytes(11));
  struct stat after;
  ASSERT_EQ(stat("dat.bin", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Entries("."), Names{"dat.bin"});
}

TEST_F(RecordFile, KillingTheWriterNeverLeavesAPartRecord) {
  game.user_score = 1000;
  StoreRecord();
  for (int round = 0; round < 25; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Writes ever higher records until it is killed (or gives up after a while).
      for (std::int32_t v = 1001; v < 1001 + 2000000; ++v) {
        game.user_score = v;
        StoreRecord();
      }
      _exit(0);
    }
    usleep(static_cast<useconds_t>(500 + 400 * round));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string bytes = ReadTestFile("dat.bin");
    ASSERT_EQ(bytes.size(), 4u) << "round " << round;
    std::int32_t v;
    std::memcpy(&v, bytes.data(), 4);
    ASSERT_GE(v, 1000) << "round " << round;
    ASSERT_LT(v, 1001 + 2000000) << "round " << round;
  }
}

int records_announced = 0;
void CountRecord() { ++records_announced; }

// Start-up may move the record (the browser keeps it in a folder its store mirrors) and ask to
// hear of every record that reached the file whole; one that did not is not announced.
TEST_F(RecordFile, AMovedRecordIsKeptInItsPlaceAndAnnouncedOnlyWhenWhole) {
  struct Restore {
    ~Restore() {
      record_path = "dat.bin";
      record_written = nullptr;
    }
  } restore;
  ASSERT_EQ(mkdir("store", 0755), 0);
  record_path = "store/best";
  record_written = CountRecord;
  records_announced = 0;
  game.user_score = 9;
  StoreRecord();
  EXPECT_EQ(ReadTestFile("store/best"), RecordBytes(9));
  EXPECT_NE(access("dat.bin", F_OK), 0);  // not in the current folder
  EXPECT_EQ(records_announced, 1);
  game.user_score = 11;
  StoreRecord();
  EXPECT_EQ(ReadTestFile("store/best"), RecordBytes(11));
  EXPECT_EQ(records_announced, 2);
  game.run.user_record = 0;
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 11);

  // A folder where the record would go: nothing is written, and nothing announced.
  ASSERT_EQ(unlink("store/best"), 0);
  ASSERT_EQ(mkdir("store/best", 0755), 0);
  game.user_score = 12;
  StoreRecord();
  EXPECT_EQ(game.run.user_record, 12);
  EXPECT_EQ(records_announced, 2);
}

double Now() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The lines the store tells, instead of standard error.
std::vector<std::string> told;
void Tell(const char* line) { told.push_back(line); }

// Runs `body` in a child process of its own (a fresh run: nothing told yet) that is killed after
// 5 s, so that a store or a start that waits for ever fails instead of hanging the test; true when
// the child ended of itself and `body` returned true.
bool InFreshRun(const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(5);
    told.clear();
    SetLoadReportSink(Tell);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A process of its own that holds the record file's lock until told to let go, or for 2 s at
// most (so that a store that waits for it shows as a 2 s store rather than a hung test).
struct LockHolder {
  pid_t pid = -1;
  int release[2] = {-1, -1};
  explicit LockHolder(const char* path) {
    int held[2];
    if (pipe(held) != 0 || pipe(release) != 0) return;
    pid = fork();
    if (pid == 0) {
      const int fd = open(path, O_RDWR);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      char c = 1;
      if (write(held[1], &c, 1) != 1) _exit(1);
      struct pollfd p{release[0], POLLIN, 0};
      poll(&p, 1, 2000);
      _exit(0);
    }
    char c = 0;
    if (pid < 0 || read(held[0], &c, 1) != 1) pid = -1;
    close(held[0]);
    close(held[1]);
  }
  void Release() {
    if (pid <= 0) return;
    char c = 1;
    if (write(release[1], &c, 1) != 1) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
  }
  ~LockHolder() {
    Release();
    close(release[0]);
    close(release[1]);
  }
};

// Another copy holding the lock (or a lock server that doesn't answer) never holds a frame up:
// the store returns at once with the record kept in memory, and the next store writes it.
TEST_F(RecordFile, ALockHeldElsewhereNeverHoldsAStoreUp) {
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(10)));
  ReadRecord();
  LockHolder holder("dat.bin");
  ASSERT_GT(holder.pid, 0);
  game.user_score = 20;
  const double start = Now();
  StoreRecord();
  const double took = Now() - start;
  EXPECT_LT(took, 0.05) << "the store waited for the lock";
  EXPECT_EQ(game.run.user_record, 20);
  EXPECT_EQ(StoredRecord("dat.bin"), 10);  // not yet
  holder.Release();
  game.user_score = 21;
  StoreRecord();
  EXPECT_EQ(StoredRecord("dat.bin"), 21);
}

// A record kept back by the lock is written when the game exits.
TEST_F(RecordFile, ARecordKeptBackByTheLockIsWrittenAtExit) {
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(10)));
  int stored[2], released[2];
  ASSERT_EQ(pipe(stored), 0);
  ASSERT_EQ(pipe(released), 0);
  LockHolder holder("dat.bin");
  ASSERT_GT(holder.pid, 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ReadRecord();
    game.user_score = 30;
    StoreRecord();
    char c = StoredRecord("dat.bin") == 10 ? 1 : 0;
    if (write(stored[1], &c, 1) != 1 || read(released[0], &c, 1) != 1) _exit(3);
    std::exit(0);  // the game's own exit, with its handlers
  }
  char kept_back = 0;
  ASSERT_EQ(read(stored[0], &kept_back, 1), 1);
  EXPECT_EQ(kept_back, 1) << "the store did not meet the lock";
  holder.Release();
  char go = 1;
  ASSERT_EQ(write(released[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(StoredRecord("dat.bin"), 30);
  for (int fd : {stored[0], stored[1], released[0], released[1]}) close(fd);
}

// A lock held elsewhere past the exit's last try: the record that could not be kept is told.
TEST_F(RecordFile, ARecordStillLockedOutAtExitIsTold) {
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(10)));
  LockHolder holder("dat.bin");
  ASSERT_GT(holder.pid, 0);
  EXPECT_TRUE(InFreshRun([] {
    ReadRecord();
    game.user_score = 30;
    StoreRecord();
    if (!told.empty()) return false;  // kept back for now, not lost
    FlushRecord();
    return told == std::vector<std::string>{"tarrowby: record \"dat.bin\": another copy of the game holds "
                                            "its lock; the best score is kept only until the game ends"};
  }));
  EXPECT_EQ(StoredRecord("dat.bin"), 10);
}

// What killed makers left beside the record is cleared at start: the store's own files of
// writers that are gone, and nothing else. A live writer's file stays, and so does every name a
// player might give a copy of the record, those of the old stores' patterns among them.
TEST_F(RecordFile, TheStartClearsOnlyTheStoresOwnLeftovers) {
  const std::string gone = SysTemporaryName("dat.bin", 999999999);
  const std::string live = SysTemporaryName("dat.bin", SysProcessId());
  const struct { std::string name; bool cleared; } files[] = {
      {gone, true},
      {live, false},
      {"dat.bin.copy01", false},
      {"dat.bin.Backup", false},
      {"dat.bin.aB3xYz", false},
      {"dat.bin.999999999.part", false},
      {".dat.bin.tarrowby-999999999.tmp.old", false},
      {".dat.bin.tarrowby-0999999999.tmp", false},
      {".dat.bin.tarrowby-99x.tmp", false},
      {".other.tarrowby-999999999.tmp", false},
  };
  Names kept{"dat.bin"};
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(3)));
  for (const auto& f : files) {
    ASSERT_TRUE(WriteTestFile(f.name.c_str(), RecordBytes(9)));
    // Old enough for any rule of age.
    const struct timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, f.name.c_str(), times, 0), 0);
    if (!f.cleared) kept.push_back(f.name);
  }
  std::sort(kept.begin(), kept.end());
  ReadRecord();
  EXPECT_EQ(game.run.user_record, 3);
  EXPECT_EQ(Entries("."), kept);
}

// The file systems the making of "dat.bin" meets: what the test seam makes fail.
enum FileSystem { kFull, kNoUnnamedFiles, kNoHardLinks };
FileSystem file_system = kFull;
SysCreateStep stop_at = kSysOpenUnnamed;
bool stop = false;

bool Lacks(SysCreateStep step) {
  if (file_system != kFull && step == kSysOpenUnnamed) return true;
  return file_system == kNoHardLinks && step == kSysLinkNamed;
}

bool SeamStep(SysCreateStep step) {
  if (stop && step == stop_at) raise(SIGSTOP);
  return !Lacks(step);
}

struct ClearSeam {
  ~ClearSeam() {
    sys_create_step_hook = nullptr;
    stop = false;
  }
};

// A copy of the game that makes the first record (7) and is stopped just before `step`; returns
// its process, stopped. -1 when it never reached the step.
pid_t StoppedMaker(SysCreateStep step) {
  const pid_t pid = fork();
  if (pid == 0) {
    stop_at = step;
    stop = true;
    sys_create_step_hook = SeamStep;
    game.user_score = 7;
    StoreRecord();
    _exit(game.run.user_record == 100 ? 100 : 0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) return -1;
  return pid;
}

struct KillCase {
  FileSystem fs;
  SysCreateStep step;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << "file system " << c.fs << ", killed before step " << c.step;
}

class KilledMaker : public RecordFile, public ::testing::WithParamInterface<KillCase> {};

// A kill at any step of making the first record leaves a whole "dat.bin" or nothing: at once
// with unnamed files; without them, a writer's own file, which the next start or store clears.
TEST_P(KilledMaker, LeavesAWholeRecordOrNothing) {
  ClearSeam clear;
  file_system = GetParam().fs;
  const pid_t pid = StoppedMaker(GetParam().step);
  ASSERT_GT(pid, 0) << "the maker never came to that step";
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  auto whole_or_nothing = [] {
    const Names left = Entries(".");
    return left.empty() || (left == Names{"dat.bin"} && StoredRecord("dat.bin") == 7);
  };
  if (file_system == kFull) {
    EXPECT_TRUE(whole_or_nothing()) << ::testing::PrintToString(Entries("."));
  }
  sys_create_step_hook = SeamStep;
  ReadRecord();  // the next start
  EXPECT_TRUE(whole_or_nothing()) << ::testing::PrintToString(Entries("."));
  game.user_score = 8;
  StoreRecord();
  EXPECT_EQ(Entries("."), Names{"dat.bin"});
  EXPECT_EQ(StoredRecord("dat.bin"), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledMaker,
    ::testing::Values(KillCase{kFull, kSysOpenUnnamed}, KillCase{kFull, kSysWriteUnnamed},
                      KillCase{kFull, kSysLinkUnnamed}, KillCase{kNoUnnamedFiles, kSysOpenNamed},
                      KillCase{kNoUnnamedFiles, kSysWriteNamed},
                      KillCase{kNoUnnamedFiles, kSysLinkNamed},
                      KillCase{kNoUnnamedFiles, kSysRemoveNamed},
                      KillCase{kNoHardLinks, kSysLinkNamed}, KillCase{kNoHardLinks, kSysLockFolder},
                      KillCase{kNoHardLinks, kSysRenameNamed},
                      KillCase{kNoHardLinks, kSysRemoveNamed}));

// Without hard links the new file is renamed in, which would replace what another copy made a
// moment before: a copy with 7 that stops before the folder's lock, or holding it before the
// rename, while another makes 100, never lowers the record to 7.
TEST_F(RecordFile, MakingTheFileWithoutHardLinksNeverLowersTheRecord) {
  ClearSeam clear;
  file_system = kNoHardLinks;
  for (const SysCreateStep step : {kSysLockFolder, kSysRenameNamed}) {
    unlink("dat.bin");
    const pid_t slow = StoppedMaker(step);
    ASSERT_GT(slow, 0);
    sys_create_step_hook = SeamStep;
    game.run.user_record = 0;
    game.user_score = 100;
    StoreRecord();
    ASSERT_EQ(kill(slow, SIGCONT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(slow, &status, 0), slow);
    FlushRecord();  // what a store kept back for the folder's lock, as at exit
    EXPECT_EQ(StoredRecord("dat.bin"), 100) << "stopped before step " << step;
    EXPECT_EQ(Entries("."), Names{"dat.bin"});
    if (step == kSysLockFolder) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 100) << "the slow copy missed the 100";
    }
    sys_create_step_hook = nullptr;
  }
}

// What stands as "dat.bin" and can never hold a record: the start goes on at once, with one line
// that names it, and the stores after it keep the record in memory without a word more and without
// touching it. A FIFO is never opened (an open would wait for a writer for ever).
TEST_F(RecordFile, WhatIsNoFileAsTheRecordIsToldOnceAtTheStart) {
  const struct { const char* kind; std::function<bool()> make; const char* why; } cases[] = {
      {"FIFO", [] { return mkfifo("dat.bin", 0644) == 0; }, "it is a FIFO or a device, not a plain file"},
      {"folder", [] { return mkdir("dat.bin", 0755) == 0; }, "it is a folder, not a file"},
      {"link loop", [] { return symlink("dat.loop", "dat.bin") == 0 && symlink("dat.bin", "dat.loop") == 0; },
       "its links go round in a loop"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(system("rm -rf dat.bin dat.loop"), 0);
    ASSERT_TRUE(c.make()) << c.kind;
    struct stat before;
    ASSERT_EQ(lstat("dat.bin", &before), 0);
    const std::string line = std::string("tarrowby: record \"dat.bin\": ") + c.why +
                             "; the best score is kept only until the game ends";
    EXPECT_TRUE(InFreshRun([&] {
      ReadRecord();
      if (game.run.user_record != 0 || told != std::vector<std::string>{line}) return false;
      for (std::int32_t v = 5; v <= 6; ++v) {
        game.user_score = v;
        StoreRecord();
      }
      return game.run.user_record == 6 && told.size() == 1;
    })) << c.kind;
    struct stat after;
    ASSERT_EQ(lstat("dat.bin", &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << c.kind;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.kind;
  }
}

// A record file the player may not write is told at the first store it can't keep, once.
TEST_F(RecordFile, ARecordThatCannotBeKeptIsToldOnceAtItsFirstStore) {
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(1)));
  ASSERT_EQ(chmod("dat.bin", 0444), 0);
  GiveFolderToPlainUser(".");
  EXPECT_TRUE(AsPlainUser([] {
    return InFreshRun([] {
      ReadRecord();
      if (game.run.user_record != 1 || !told.empty()) return false;
      for (std::int32_t v = 2; v <= 4; ++v) {
        game.user_score = v;
        StoreRecord();
      }
      return game.run.user_record == 4 &&
             told == std::vector<std::string>{"tarrowby: record \"dat.bin\": the file is read-only; the best "
                                              "score is kept only until the game ends"};
    });
  }));
  EXPECT_EQ(StoredRecord("dat.bin"), 1);
}

// A file system that refuses locks (ENOLCK, as some network and FUSE ones do) still gets every
// record, in the same writes without the lock: over a file that is there, and made where there is
// none, with and without hard links.
TEST_F(RecordFile, AFileSystemWithoutLocksStillRaisesTheRecord) {
  struct Restore {
    ~Restore() {
      sys_lock_hook = nullptr;
      sys_create_step_hook = nullptr;
    }
  } restore;
  sys_lock_hook = [] { return false; };
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(10)));
  ReadRecord();
  game.user_score = 20;
  StoreRecord();
  EXPECT_EQ(StoredRecord("dat.bin"), 20);
  for (const bool hard_links : {true, false}) {
    ASSERT_EQ(unlink("dat.bin"), 0);
    static bool links;
    links = hard_links;
    sys_create_step_hook = [](SysCreateStep step) {
      return step != kSysOpenUnnamed && (links || step != kSysLinkNamed);
    };
    game.run.user_record = 0;
    game.user_score = hard_links ? 30 : 40;
    StoreRecord();
    EXPECT_EQ(StoredRecord("dat.bin"), game.user_score) << (hard_links ? "linked in" : "renamed in");
    EXPECT_EQ(Entries("."), Names{"dat.bin"});
  }
}

}  // namespace
