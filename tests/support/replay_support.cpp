// The replay tests' shared helpers: the private data copy, the child process and a case played in it.
#include "support/replay_support.h"

#include <GL/freeglut.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/init.h"
#include "app/replay.h"
#include "audio/sound_engine.h"
#include "fx/effect_pool.h"
#include "game/save_format.h"
#include "game/world.h"
#include "support/fresh_start.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {
// Takes the place of the real player without keeping a record; false means that no WAV file is
// read.
bool Silent(int, const char*, bool, float) { return false; }
}  // namespace

bool HaveGameData() { return fs::exists(DataDir() + "/textures_pack.db"); }

std::string PrivateDataCopy(const std::string& name) {
  const std::string dir = ScratchDir(name);
  for (const fs::directory_entry& e : fs::directory_iterator(DataDir())) {
    // A link to the record file would let the game write through it into the shared data folder.
    if (e.path().filename() == "dat.bin") continue;
    std::error_code ec;
    // The error code keeps a failed link from throwing; that file is then simply absent from the
    // copy.
    fs::create_symlink(e.path(), fs::path(dir) / e.path().filename(), ec);
  }
  return dir;
}

namespace {
// The child is this test program again, running the calling test alone; the test reaches
// RunInChild again there, finds its name in the first variable and runs the body, writing what it
// returns to the file the second names.
constexpr char kChildName[] = "TARROWBY_TEST_CHILD";
constexpr char kChildOut[] = "TARROWBY_TEST_CHILD_OUT";
}  // namespace

ChildResult RunInChild(const std::string& name, const std::function<std::string()>& body) {
  const char* child_of = std::getenv(kChildName);
  const char* child_out = std::getenv(kChildOut);
  if (child_of && child_out && name == child_of) {
    const std::string text = body();
    std::ofstream f(child_out, std::ios::binary);
    f << text;
    f.close();
    // No exit handlers: the test framework must not report from the child.
    _exit(f && text.rfind("ERROR:", 0) != 0 ? 0 : 3);
  }
  // A fresh program rather than a fork: run whole, the test program has made a GL context already,
  // and a forked copy keeps the driver's locks but not its threads, so the child would wait on
  // them for ever.
  const std::string out = ScratchDir(name + "-result") + "/out.txt";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  ChildResult r;
  if (!test) {
    r.text = "RunInChild called outside a test";
    return r;
  }
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind(std::string(kChildName) + "=", 0) != 0 && entry.rfind(std::string(kChildOut) + "=", 0) != 0) {
      environment.push_back(entry);
    }
  }
  environment.push_back(std::string(kChildName) + "=" + name);
  environment.push_back(std::string(kChildOut) + "=" + out);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter_arg = filter;
  char* argv[] = {&program[0], &filter_arg[0], nullptr};
  // The child's own test report would read as this one's: only its errors are shown.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::fflush(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0) {
    r.text = "the child could not be started: " + std::string(std::strerror(spawned));
    return r;
  }
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) return r;
  std::ifstream in(out, std::ios::binary);
  r.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!r.ok && r.text.empty()) r.text = "the child ended with status " + std::to_string(status);
  return r;
}

namespace {
// Opens the GL window at the replay's size; "" or "ERROR: ..." and why.
std::string OpenWindowFor(const Replay& replay) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "ERROR: no X display";
  RequireGLContext();
  if (glutGet(GLUT_WINDOW_WIDTH) != replay.width || glutGet(GLUT_WINDOW_HEIGHT) != replay.height) {
    ResizeTestWindow(replay.width, replay.height);
  }
  if (glutGet(GLUT_WINDOW_WIDTH) != replay.width || glutGet(GLUT_WINDOW_HEIGHT) != replay.height) {
    return "ERROR: the window could not take the replay's size";
  }
  return "";
}
}  // namespace

namespace {
// Reads the replay file, opens the window at its size and starts the game in `data`; "" or
// "ERROR: ..." and why.
std::string StartCase(const std::string& path, const std::string& data, Replay* replay) {
  std::string error;
  if (!LoadReplayFile(path, *replay, error)) return "ERROR: " + error;
  error = OpenWindowFor(*replay);
  if (!error.empty()) return error;
  SetPlayHook(Silent);  // start-up's music and sound need no WAV file either
  if (!StartGameIn(data)) return "ERROR: cannot enter " + data;
  return "";
}
}  // namespace

std::string PlayCaseFile(const std::string& path, const std::string& data) {
  Replay replay;
  const std::string error = StartCase(path, data, &replay);
  if (!error.empty()) return error;
  PlayReplay(replay);
  return DumpGameState();
}

std::string PlayCaseFileResumedEveryFrame(const std::string& path, const std::string& data) {
  Replay replay;
  std::string error = StartCase(path, data, &replay);
  if (!error.empty()) return error;
  BeginReplay(replay);
  for (std::size_t i = 0; i < replay.frames.size(); ++i) {
    PlayReplayFrame(replay, i);
    const std::vector<unsigned char> saved = WriteSave(game);
    // The record is not the save's: it stands as the run holds it (in developer mode a record
    // is never stored, so dat.bin would not have it).
    const std::int32_t record = game.run.user_record;
    game = GameState{};
    game.run.user_record = record;
    SP_Fx.Reset();
    PlaceHoles();
    if (!ReadSave(saved.data(), saved.size(), &game, &error)) {
      return "ERROR: the save after frame " + std::to_string(i) + " was refused: " + error;
    }
  }
  EndReplay();
  return DumpGameState();
}

std::vector<std::string> PlayCaseFilesAfterOneStart(const std::vector<std::string>& paths,
                                                    const std::string& data) {
  std::vector<std::string> dumps;
  bool started = false;
  for (const std::string& path : paths) {
    Replay replay;
    std::string error;
    if (!LoadReplayFile(path, replay, error)) return {"ERROR: " + error};
    error = OpenWindowFor(replay);
    if (!error.empty()) return {error};
    if (!started) {
      SetPlayHook(Silent);
      if (!StartGameIn(data)) return {"ERROR: cannot enter " + data};
      started = true;
    }
    // The folder as a fresh start finds it: without the record the last case may have written.
    std::remove("dat.bin");
    PlayReplay(replay);
    dumps.push_back(DumpGameState());
  }
  return dumps;
}
