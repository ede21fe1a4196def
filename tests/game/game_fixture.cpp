// The game tests' fixture: layout file, textures, world reset and the frame driver.
#include "game_fixture.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "app/frame.h"
#include "app/init.h"
#include "assets/texture_tables.h"
#include "audio/sound_engine.h"
#include "draw/gl_state.h"
#include "draw/text.h"
#include "draw/frame_draws.h"
#include "game/game_frame.h"
#include "game/hints.h"
#include "gui/layout.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "support/fresh_start.h"
#include "support/gl_context.h"
#include "support/layout_writer.h"
#include "support/test_frame.h"
#include "support/test_paths.h"
#include "support/test_textures.h"

// Puts the game into one known state before a test and then drives it a frame at a time. SetUp
// enters a scratch folder, makes the pictures, loads the layout, resets the world and runs one
// idle frame. PointAt, Press, Release and Key merely set input globals, so they have no effect
// until the next Frame hands them to GUILab and calls Render. The texture names below stay 0 until
// the first SetUp and are then shared by later tests in the process.
unsigned int FixtureColours::red = 0;
unsigned int FixtureColours::blue = 0;
unsigned int FixtureColours::green = 0;
unsigned int FixtureColours::white = 0;

namespace {

// Start-up's pictures, once per process: distinct names where the tests tell pictures apart,
// solid colours where they look at pixels, and a font whose glyphs are filled squares.
void MakePictures() {
  static bool made = false;
  if (made) return;
  made = true;
  FixtureColours::red = SolidTestTexture(255, 0, 0);
  FixtureColours::blue = SolidTestTexture(0, 0, 255);
  FixtureColours::green = SolidTestTexture(0, 255, 0);
  FixtureColours::white = SolidTestTexture(255, 255, 255);
  unsigned int* named[] = {&Cursor::arrow, &Cursor::bait, &Cursor::build, &Cursor::hole,
                           &Cursor::skill, &Cursor::spawn, &Cursor::take,
                           &GUI::move[0], &GUI::move[1], &GUI::move[2],
                           &GUI::sacrifice[0], &GUI::sacrifice[1], &GUI::sacrifice[2],
                           &GUI::build[0], &GUI::build[1], &GUI::build[2],
                           &GUI::target[0], &GUI::target[1], &GUI::add};
  for (unsigned int* t : named) *t = SolidTestTexture(255, 255, 255);
  for (unsigned int& t : eagle_fly) t = FixtureColours::red;
  GUI::game_over = FixtureColours::blue;
  for (unsigned int& t : GUI::hints) t = FixtureColours::green;
  GUI::hole[0] = GUI::hole[1] = FixtureColours::white;
  // 128 x 128 white pixels: every glyph is a filled square in the current colour (the next
  // glyph overlaps the right half of a square, so look at the left half of the first one).
  std::string f;
  PutI32(f, 128);
  PutI32(f, 128);
  // 65,536 bytes of 255, four per pixel, so alpha is full as well as the colour.
  f.append(128 * 128 * 4, static_cast<char>(255));
  WriteTestFile("font", f);
  CreateFontTexture();
}

}  // namespace

// Carrot 0 stands at 30 and carrot 9 at 480, both inside the 512-unit width.
float CarrotX(int i) { return 30.0f + 50.0f * static_cast<float>(i); }

void GameTest::SetUp() {
  RequireGLContext();
  ResizeTestWindow(512, 512);
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("game_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  dir_ = ScratchDir(name);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  MakePictures();
  WriteInterfaceLayout("interface.gui");
  ASSERT_TRUE(gui.Load("interface.gui"));
  ASSERT_EQ(gui.buttons.size(), static_cast<size_t>(InterfaceLayout::kButtons));
  DressInterface();

  recorded_plays.clear();
  SetPlayHook(RecordPlayInstead);
  StartFreshGame(7);
  for (int i = 0; i < 10; ++i) game.carrots[static_cast<size_t>(i)].position.x = CarrotX(i);
  game.run.mode = ToolMode::kMove;
  game.run.developer_mode = false;
  game.run.user_record = 0;
  for (bool& s : game.run.show_hints) s = true;  // hints stay out of the way unless a test wants them
  game.run.show_hint = false;
  game.run.hint_tl = 0;
  input_record.kp = 0;
  input_record.button_down = false;
  input_record.r_pressed = input_record.g_pressed = input_record.b_pressed = false;
  PointAt(256, 400);
  Frame(0.0f);  // lets go of any press left from an earlier test
  recorded_plays.clear();
}

void GameTest::TearDown() {
  SetPlayHook(nullptr);
  input_record.button_down = false;
}

void GameTest::Frame(float dt) {
  frame_seconds = dt;
  screens.cursor = Cursor::arrow;
  GLState::ClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetLayoutProjection();
  GLState::Enable(GL_TEXTURE_2D);
  // The picture over the whole test window, as the game's own tests have always pointed at it.
  const PictureBox whole = {0, 0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
  const InputSnapshot in = TakeInputSnapshot(whole);
  GUILab::inputFrame(in);
  screens.show_menu = screens.show_skills = screens.show_helps = false;
  UpdateGameFrame(in);
  DrawQueued();
  opened_menu = opened_menu || screens.show_menu;
  opened_skills = opened_skills || screens.show_skills;
  opened_helps = opened_helps || screens.show_helps;
  screens.show_menu = screens.show_skills = screens.show_helps = false;
  input_record.r_pressed = input_record.g_pressed = input_record.b_pressed = input_record.esc_pressed = false;
}

void GameTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void GameTest::PointAt(int X, int Y) {
  input_record.pointer_x = static_cast<float>(X);
  input_record.pointer_y = static_cast<float>(512 - Y);
}

void GameTest::Release() { input_record.button_down = false; }

// Runs two frames at the default time, so a click also moves the game on by a thirtieth of a
// second.
void GameTest::Click(int X, int Y) {
  PointAt(X, Y);
  Press();
  Frame();
  Release();
  Frame();
}

void GameTest::Key(char k) {
  input_record.kp = k;
  if (k == 'r') input_record.r_pressed = true;
  if (k == 'g') input_record.g_pressed = true;
  if (k == 'b') input_record.b_pressed = true;
}

Rabbit& GameTest::AddStandingRabbit(float x, bool bait) {
  Rabbit r;
  r.position.x = x;
  r.destination.x = x;
  r.returning = true;
  r.resting = true;
  r.bait = bait;
  game.rabbits.push_back(r);
  return game.rabbits.back();
}

Eagle& GameTest::AddEagle(float x, float y, bool heading_left) {
  game.eagles.push_back(Eagle());
  Eagle& e = game.eagles.back();
  e.delay = 0;
  e.position = vector3f(x, y, 0);
  e.heading_left = heading_left;
  game.n_predator = static_cast<std::int32_t>(game.eagles.size());
  return e;
}

int GameTest::Plays(const char* file) const { return CountRecordedPlays(file); }
