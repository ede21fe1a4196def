// The record file "dat.bin": its bytes, reading it, replacing it whole, and a writer killed midway.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/record_file.h"
#include "game/world.h"
#include "support/test_paths.h"

namespace {

std::string RecordBytes(std::int32_t v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
  return s;
}

bool Exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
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
    developer_mode = false;
  }
};

class RecordRoundTrip : public RecordFile, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(RecordRoundTrip, StoresFourLittleEndianBytesAndReadsThemBack) {
  user_score = GetParam();
  StoreRecord();
  EXPECT_EQ(user_record, GetParam());
  EXPECT_EQ(ReadTestFile("dat.bin"), RecordBytes(GetParam()));
  EXPECT_FALSE(Exists("dat.bin.tmp"));
  user_record = 12345;
  ReadRecord();
  EXPECT_EQ(user_record, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Values, RecordRoundTrip,
                         ::testing::Values(0, 1, 42, 256, 0x12345678, INT32_MAX, -1));

TEST_F(RecordFile, ReadsTheBytesAsLittleEndian) {
  ASSERT_TRUE(WriteTestFile("dat.bin", std::string("\x2a\x00\x00\x00", 4)));
  ReadRecord();
  EXPECT_EQ(user_record, 42);
  ASSERT_TRUE(WriteTestFile("dat.bin", std::string("\x01\x02\x03\x04", 4)));
  ReadRecord();
  EXPECT_EQ(user_record, 0x04030201);
}

TEST_F(RecordFile, AMissingOrShortFileReadsAsZero) {
  user_record = 7;
  ReadRecord();
  EXPECT_EQ(user_record, 0);
  const std::string whole = RecordBytes(42);
  for (size_t n = 0; n < 4; ++n) {
    ASSERT_TRUE(WriteTestFile("dat.bin", whole.substr(0, n)));
    user_record = 7;
    ReadRecord();
    EXPECT_EQ(user_record, 0) << n << " bytes";
  }
}

TEST_F(RecordFile, ARecordThatCannotBeWrittenStaysInMemory) {
  ASSERT_TRUE(WriteTestFile("dat.bin", RecordBytes(42)));
  // The file beside it can't be made: a folder stands in its way.
  ASSERT_EQ(mkdir("dat.bin.tmp", 0755), 0);
  user_score = 50;
  StoreRecord();
  EXPECT_EQ(user_record, 50);
  EXPECT_EQ(ReadTestFile("dat.bin"), RecordBytes(42));
  ASSERT_EQ(rmdir("dat.bin.tmp"), 0);
  // The record itself can't be replaced: it is a folder.
  ASSERT_EQ(unlink("dat.bin"), 0);
  ASSERT_EQ(mkdir("dat.bin", 0755), 0);
  ASSERT_EQ(mkdir("dat.bin/keep", 0755), 0);
  user_score = 60;
  StoreRecord();
  EXPECT_EQ(user_record, 60);
  EXPECT_FALSE(Exists("dat.bin.tmp"));
}

TEST_F(RecordFile, KillingTheWriterNeverLeavesAPartRecord) {
  user_score = 1000;
  StoreRecord();
  for (int round = 0; round < 25; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Writes ever higher records until it is killed (or gives up after a while).
      for (std::int32_t v = 1001; v < 1001 + 2000000; ++v) {
        user_score = v;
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

}  // namespace
