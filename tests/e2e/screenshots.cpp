// Takes the pictures of the game for the documentation: the real start-up, frame loop and game in
// a window of the given size, each scene set up in the world and played with a steady clock.
// Usage: tarrowby_screenshots DATA_DIR OUT_DIR WIDTH HEIGHT   (writes OUT_DIR/<scene>_<W>x<H>.png)
#include <GL/freeglut.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/frame.h"
#include "app/init.h"
#include "app/input.h"
#include "assets/texture_tables.h"
#include "audio/sound_engine.h"
#include "draw/text.h"
#include "game/hints.h"
#include "game/world.h"
#include "support/skill_rows.h"

namespace {

int width = 0;
int height = 0;
std::uint64_t clock_ns = 0;  // what the frame clock reads: 60 frames a second, whatever the machine

std::uint64_t SteadyClock() { return clock_ns; }
bool Silent(int, const char*, bool, float) { return false; }

void Frame() {
  clock_ns += 16666667;
  glutMainLoopEvent();
  display();
}
void Frames(float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) Frame();
}

// The pointer at a layout point, as the mouse callbacks would leave it.
void Pointer(float x, float y) {
  input_record.pointer_x = x * static_cast<float>(width) / 512.0f;
  input_record.pointer_y = (512.0f - y) * static_cast<float>(height) / 512.0f;
}
// A press of one frame: a longer one on the menu's play button would go on into the game's
// first frame and count there as a click in the field below the button.
void Click(float x, float y) {
  Pointer(x, y);
  input_record.button_down = true;
  Frame();
  input_record.button_down = false;
  Frame();
}

bool WritePng(const std::string& path) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  glReadBuffer(GL_BACK);  // Mesa keeps the swapped frame in the back buffer too
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = height - 1; y >= 0; --y) {  // GL rows run bottom up
    png_write_row(png, rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

bool Save(const std::string& dir, const char* scene) {
  const std::string path = dir + "/" + scene + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  if (!WritePng(path)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s DATA_DIR OUT_DIR WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  char cwd[4096];
  const std::string out = argv[2][0] == '/' ? argv[2] : std::string(getcwd(cwd, sizeof cwd)) + "/" + argv[2];
  width = std::atoi(argv[3]);
  height = std::atoi(argv[4]);
  if (width <= 0 || height <= 0 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "bad size or data folder\n");
    return 2;
  }

  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Tarrowby");
  glutSetCursor(GLUT_CURSOR_NONE);
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  fullscreen = false;
  SetPlayHook(Silent);
  SetClockSource(SteadyClock);
  init();
  if (GUI::background == 0 || font == 0) {
    std::fprintf(stderr, "%s holds no usable texture pack or font\n", argv[1]);
    return 1;
  }
  // Start-up seeds from the clock; replant the first game from a fixed seed so that every run
  // gives the same field, rabbits and eagle (and the same files).
  SeedGame(7);
  NewGame();
  reshape(width, height);

  bool ok = true;
  Pointer(300, 230);  // resting on the play button
  Frames(1.0f);
  ok = Save(out, "menu") && ok;

  Click(256, 216);  // play
  Pointer(470, 300);
  Frames(0.5f);
  ok = Save(out, "game_start") && ok;

  // Mid-play: three burrows, rabbits out for carrots, an eagle over the field and its hint.
  game.holes[2].state = HoleState::kBuilt;
  game.holes[2].count = 2;
  game.holes[4].state = HoleState::kBuilt;
  game.holes[4].count = 3;
  game.holes[3].count = 5;
  game.n_carrots = 14;
  game.user_score = 9;
  for (int i = 0; i < 5; ++i) Click(game.carrots[static_cast<size_t>(i * 2)].position.x, 214);
  game.n_predator = 1;
  Frame();
  for (Eagle& e : game.eagles) {
    e.delay = 0.0f;
    e.position.x = 150.0f;
  }
  Pointer(330, 214);
  Frames(1.6f);
  ok = Save(out, "game_play") && ok;

  // The shop, a few levels bought.
  Level("speed") = 1;
  Level("build") = 2;
  screens.show_skills = true;
  Pointer(206, 316);
  Frames(0.4f);
  ok = Save(out, "shop") && ok;
  screens.show_skills = false;

  // Game over: no rabbit belongs to a hole any more. The picture is opaque six seconds on; the
  // hints have all been seen.
  game.eagles.clear();
  game.rabbits.clear();
  for (Hole& h : game.holes) h.count = 0;
  for (bool& seen : game.run.show_hints) seen = true;
  game.run.show_hint = false;
  Pointer(256, 100);
  Frames(6.5f);
  ok = Save(out, "game_over") && ok;

  SetClockSource(nullptr);
  SetPlayHook(nullptr);
  return ok ? 0 : 1;
}
