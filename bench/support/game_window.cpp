// The game benchmarks' start: a window, a private folder of links to the data, the sound device, start-up.
#include "support/game_window.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <GL/freeglut.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "app/init.h"
#include "audio/sound_engine.h"
#include "draw/gl_state.h"

namespace fs = std::filesystem;

namespace {
bool Silent(int, const char*, bool, float) { return false; }
// GLUT needs a display callback registered before its event loop handles the window, even one that
// draws nothing.
void NoDisplay() {}

std::string work_folder;  // the folder of links the game runs in; removed at exit
void RemoveWorkFolder() {
  // With an error code remove_all reports a failed removal instead of throwing during exit. It
  // deletes the links themselves, not the files they point to.
  std::error_code ec;
  if (!work_folder.empty()) fs::remove_all(work_folder, ec);
}
}  // namespace

std::string BenchDataFolder() {
  const char* env = std::getenv("TARROWBY_DATA_DIR");
  // An empty variable counts as unset.
  if (env && *env) return env;
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  // readlink writes no terminator; the size passed to it kept one byte free for this.
  exe[n] = '\0';
  // Two steps up from the executable: /b/bench/tool gives /b/data.
  return (fs::path(exe).parent_path().parent_path() / "data").string();
}

std::string BenchSourceFolder() { return TARROWBY_SOURCE_DIR; }

bool StartGameOnce(int width, int height, bool real_sound) {
  static int state = 0;  // 0 not tried, 1 ready, 2 no data
  if (state != 0) return state == 1;
  // Failure is recorded before anything is tried, so each early return below makes later calls
  // return false without a second attempt.
  state = 2;
  const std::string data = BenchDataFolder();
  if (data.empty() || !fs::exists(fs::path(data) / "textures_pack.db")) return false;
  // A writable array, because mkdtemp replaces the X characters in place with the name it made.
  char tmpl[] = "/tmp/tarrowby_bench.XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  work_folder = tmpl;
  std::atexit(RemoveWorkFolder);
  for (const fs::directory_entry& e : fs::directory_iterator(data)) {
    std::error_code ec;
    if (e.path().filename() != "dat.bin") fs::create_symlink(e.path(), fs::path(tmpl) / e.path().filename(), ec);
  }
  if (chdir(tmpl) != 0) return false;
  int argc = 1;
  char name[] = "tarrowby_bench";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Tarrowby bench");
  glutDisplayFunc(NoDisplay);
  // The window system may apply the size late: events are pumped for about a second at most (200
  // waits of 5 ms), then start-up goes on at whatever size there is.
  for (int i = 0; i < 200; ++i) {
    glutMainLoopEvent();
    if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) break;
    usleep(5000);
  }
  GLState::Viewport(0, 0, width, height);
  if (real_sound) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device) {
      // OpenAL calls act on the current context, so it is set before the engine starts.
      if (ALCcontext* context = alcCreateContext(device, nullptr)) alcMakeContextCurrent(context);
    }
    audio_engine.initialize();
    SetPlayHook(nullptr);
  } else {
    SetPlayHook(Silent);
  }
  // Runs after the folder change, window creation and sound choice, so start-up meets all three.
  init();
  state = 1;
  return true;
}
