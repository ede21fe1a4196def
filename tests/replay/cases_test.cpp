// The recorded games under cases/: each is played in a fresh process, and all of them in one, and
// its final state must match the dump committed beside it. TARROWBY_UPDATE_REPLAYS=1 rewrites the
// dumps instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/replay.h"
#include "support/replay_support.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Turns each recording in the cases folder into a test of its own, named after the file, that
// plays it in a child process on a private copy of the game data and compares the resulting text
// with the stored dump. The names are collected while tests are registered, and a separate test
// lists the folder again at run time to check that the files load and have dumps. The last test
// writes its own short recordings to show that the seed alone changes the outcome.
std::string CasesDir() { return SourceDir() + "/tests/replay/cases"; }

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that can't be opened gives an empty list instead of an exception
  // during registration.
  for (const fs::directory_entry& e : fs::directory_iterator(CasesDir(), ec)) {
    if (e.path().extension() == ".replay") names.push_back(e.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool UpdateRequested() {
  const char* v = std::getenv("TARROWBY_UPDATE_REPLAYS");
  return v && std::string(v) == "1";
}

std::string Play(const std::string& name, const std::string& replay_path) {
  const std::string data = PrivateDataCopy("replay-" + name);
  ChildResult r = RunInChild("replay-" + name, [&] { return PlayCaseFile(replay_path, data); });
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value. The text is returned even when the child failed.
  EXPECT_TRUE(r.ok) << r.text;
  return r.text;
}

// A case's name as a test's: letters and digits, the rest underscores.
std::string CaseTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  for (char& c : n) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return n;
}

class RecordedGame : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedGame, EndsInTheCommittedState) {
  if (!HaveGameData()) GTEST_SKIP() << "no data folder at " << DataDir();
  const std::string base = CasesDir() + "/" + GetParam();
  const std::string dump = Play(GetParam(), base + ".replay");
  // Comes before the update branch so that an empty result is never written out as the expected
  // dump.
  ASSERT_FALSE(dump.empty());
  if (UpdateRequested()) {
    ASSERT_TRUE(WriteTestFile(base + ".dump", dump)) << base << ".dump";
    std::printf("rewrote %s.dump\n", base.c_str());
    return;
  }
  ASSERT_TRUE(fs::exists(base + ".dump")) << "no expected dump: run with TARROWBY_UPDATE_REPLAYS=1";
  EXPECT_EQ(dump, ReadAll(base + ".dump")) << GetParam() << ": the game ended differently";
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedGame, ::testing::ValuesIn(CaseNames()), CaseTestName);

// A save written after any frame and read back into a fresh state plays on exactly as the game
// played through: saved and resumed after every frame, each case ends in its committed state.
// What is not in the save (the effects that only show) starts afresh each time.
class ResumedGame : public ::testing::TestWithParam<std::string> {};

TEST_P(ResumedGame, SavedAndResumedAfterEveryFrameEndsInTheCommittedState) {
  if (!HaveGameData()) GTEST_SKIP() << "no data folder at " << DataDir();
  const std::string base = CasesDir() + "/" + GetParam();
  const std::string data = PrivateDataCopy("resumed-" + GetParam());
  ChildResult r = RunInChild("resumed-" + GetParam(),
                             [&] { return PlayCaseFileResumedEveryFrame(base + ".replay", data); });
  ASSERT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, ReadAll(base + ".dump")) << GetParam() << ": the resumed game ended differently";
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumedGame, ::testing::ValuesIn(CaseNames()), CaseTestName);

// Read when the tests run, not when they were listed: a case added since the last build is caught
// here until its dump is written.
TEST(RecordedGameFiles, EveryCaseReadsAndHasItsDump) {
  const std::vector<std::string> names = CaseNames();
  // An empty folder would leave the parameterised test with nothing to run, so it is reported
  // here.
  EXPECT_FALSE(names.empty()) << "no case in " << CasesDir();
  for (const std::string& name : names) {
    Replay r;
    std::string error;
    EXPECT_TRUE(LoadReplayFile(CasesDir() + "/" + name + ".replay", r, error)) << error;
    EXPECT_TRUE(fs::exists(CasesDir() + "/" + name + ".dump")) << name << " has no expected dump";
  }
}

// Every case, one after another after one start-up in one process, twice through so that each also
// follows every other: a replay begins from a fresh game and fresh screens whatever was played
// before it, so each ends as in a process of its own.
TEST(RecordedGamesInOneProcess, EachEndsInItsCommittedState) {
  if (!HaveGameData()) GTEST_SKIP() << "no data folder at " << DataDir();
  const std::vector<std::string> names = CaseNames();
  ASSERT_FALSE(names.empty());
  std::vector<std::string> paths;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : names) paths.push_back(CasesDir() + "/" + name + ".replay");
  }
  const std::string data = PrivateDataCopy("replay-one-process");
  const std::string separator = "==== next case ====\n";
  ChildResult r = RunInChild("replay-one-process", [&] {
    std::string all;
    for (const std::string& dump : PlayCaseFilesAfterOneStart(paths, data)) {
      if (dump.rfind("ERROR:", 0) == 0) return dump;
      all += dump + separator;
    }
    return all;
  });
  ASSERT_TRUE(r.ok) << r.text;
  std::size_t at = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& name = names[i % names.size()];
    const std::size_t end = r.text.find(separator, at);
    ASSERT_NE(end, std::string::npos) << name << ": no dump";
    EXPECT_EQ(r.text.substr(at, end - at), ReadAll(CasesDir() + "/" + name + ".dump"))
        << name << " (case " << i << ") ended differently after the cases before it";
    at = end + separator.size();
  }
}

TEST(RecordedGameSeed, AnotherSeedPlantsAnotherField) {
  if (!HaveGameData()) GTEST_SKIP() << "no data folder at " << DataDir();
  auto with_seed = [](unsigned int seed) {
    Replay r;
    r.seed = seed;
    r.frames.resize(3);
    for (ReplayFrame& f : r.frames) f.nanoseconds = 16666667;
    const std::string path = ScratchDir("seed-" + std::to_string(seed)) + "/game.replay";
    EXPECT_TRUE(WriteTestFile(path, WriteReplay(r)));
    return Play("seed-" + std::to_string(seed), path);
  };
  // Seed 7 is played twice: without the matching repeat, a difference between a and b could come
  // from something other than the seed.
  const std::string a = with_seed(7), b = with_seed(8), a_again = with_seed(7);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, a_again);
}

}  // namespace
