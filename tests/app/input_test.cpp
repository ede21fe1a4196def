// Keyboard and mouse callbacks, the one-frame key flags, the full-screen key, the sound key and Esc
// outside the game.
#include <AL/al.h>
#include <AL/alc.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/input.h"
#include "audio/sound_engine.h"
#include "frame_support.h"
#include "gui/screen_state.h"
#include "support/gl_context.h"

namespace {
void ClearKeys() { input_record.r_pressed = input_record.g_pressed = input_record.b_pressed = input_record.w_typed = input_record.esc_pressed = input_record.m_pressed = false; }

struct Keys : ::testing::Test {
  void SetUp() override {
    InstallFrameDriver();
    ClearKeys();
  }
  void TearDown() override { RemoveFrameDriver(); }
};
}  // namespace

TEST(Keyboard, OnlyTheLowerCaseLettersAndEscSetFlags) {
  struct Case { unsigned char key; bool r, g, b, w, esc = false, m = false; };
  const Case cases[] = {
      {'r', true, false, false, false}, {'g', false, true, false, false},
      {'b', false, false, true, false}, {'w', false, false, false, true},
      {27, false, false, false, false, true}, {'m', false, false, false, false, false, true},
      {'R', false, false, false, false}, {'G', false, false, false, false},
      {'B', false, false, false, false}, {'W', false, false, false, false},
      {'M', false, false, false, false}, {13, false, false, false, false},  // ctrl-m
      {'x', false, false, false, false}, {0, false, false, false, false},
      {255, false, false, false, false}, {18, false, false, false, false},  // ctrl-r
  };
  for (const Case& c : cases) {
    ClearKeys();
    keyboard(c.key, 10, 20);
    EXPECT_EQ(input_record.kp, c.key);
    EXPECT_EQ(input_record.r_pressed, c.r) << int(c.key);
    EXPECT_EQ(input_record.g_pressed, c.g) << int(c.key);
    EXPECT_EQ(input_record.b_pressed, c.b) << int(c.key);
    EXPECT_EQ(input_record.w_typed, c.w) << int(c.key);
    EXPECT_EQ(input_record.esc_pressed, c.esc) << int(c.key);
    EXPECT_EQ(input_record.m_pressed, c.m) << int(c.key);
  }
  keyboard('R', 0, 0);
  EXPECT_EQ(input_record.kp, 82);
  ClearKeys();
}

TEST(Mouse, OnlyTheLeftButtonTouchesAndButtonsNeverMoveThePointer) {
  mouse(123, 45);
  EXPECT_EQ(input_record.pointer_x, 123.0f);
  EXPECT_EQ(input_record.pointer_y, 45.0f);
  mouse_event(GLUT_LEFT_BUTTON, GLUT_DOWN, 999, 999);
  EXPECT_TRUE(input_record.button_down);
  EXPECT_EQ(input_record.pointer_x, 123.0f);
  EXPECT_EQ(input_record.pointer_y, 45.0f);
  mouse_event(GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0);
  mouse_event(GLUT_MIDDLE_BUTTON, GLUT_UP, 0, 0);
  EXPECT_TRUE(input_record.button_down);
  mouse(-5, 700);  // a drag outside the window reports as a plain move does
  EXPECT_EQ(input_record.pointer_x, -5.0f);
  EXPECT_EQ(input_record.pointer_y, 700.0f);
  InputFrameDone();  // a frame has seen the press: the release counts at once
  mouse_event(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
  EXPECT_FALSE(input_record.button_down);
  mouse_event(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
  mouse_event(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 0);
  EXPECT_FALSE(input_record.button_down);
}

TEST_F(Keys, FlagsLiveUntilTheEndOfTheNextFrame) {
  keyboard('r', 0, 0);
  keyboard('r', 0, 0);
  keyboard('g', 0, 0);
  keyboard('b', 0, 0);
  mouse(7, 7);  // other input between frames leaves them alone
  EXPECT_TRUE(input_record.r_pressed && input_record.g_pressed && input_record.b_pressed);
  RunFrame();
  EXPECT_FALSE(input_record.r_pressed || input_record.g_pressed || input_record.b_pressed || input_record.w_typed);
  EXPECT_EQ(input_record.kp, 'b');  // the last key stays
  RunFrame();
  EXPECT_FALSE(input_record.r_pressed || input_record.g_pressed || input_record.b_pressed);
}

TEST_F(Keys, FullScreenKeyTogglesOncePerPress) {
  const bool start = fullscreen;
  // A held key repeats as a release and a press that arrive together; only a press after a
  // release that a frame has seen toggles, however many frames pass without a repeat.
  enum Input { kNone, kPress, kRepeat, kRelease, kReleaseAndPress };
  struct Step { Input input; int toggles_so_far; };
  const Step steps[] = {{kPress, 1},  {kNone, 1},    {kRepeat, 1}, {kNone, 1},
                        {kNone, 1},   {kRepeat, 1},  {kRelease, 1}, {kNone, 1},
                        {kPress, 2},  {kRelease, 2}, {kPress, 3},  {kRepeat, 3},
                        {kRelease, 3}, {kReleaseAndPress, 4}, {kRelease, 4}};
  for (const Step& s : steps) {
    if (s.input == kPress) keyboard('w', 0, 0);
    if (s.input == kRepeat || s.input == kReleaseAndPress) {
      keyboard_up('w', 0, 0);
      keyboard('w', 0, 0);
    }
    if (s.input == kRelease) keyboard_up('w', 0, 0);
    RunFrame();
    EXPECT_EQ(fullscreen, (s.toggles_so_far % 2 == 0) ? start : !start);
    EXPECT_FALSE(input_record.w_typed);
  }
  EXPECT_EQ(fullscreen, start);
  ResizeTestWindow(512, 512);
}

// Where X sends a held key's repeats as presses alone, a release is real: "w" released and pressed
// again between two frames toggles again (it used to be taken for a repeat and lost), a press in
// the frame right after a toggle toggles, and two whole presses within one frame toggle twice.
TEST_F(Keys, FullScreenKeyWithRealReleasesTogglesForEveryPress) {
  SetKeyReleasesAreReal(true);
  const bool start = fullscreen;
  // Before each frame: "d" a press, "u" a release, "r" a repeat (a press while held).
  struct Step { const char* events; int toggles_so_far; };
  const Step steps[] = {{"d", 1},    {"r", 1},  {"r", 1}, {"ud", 2}, {"r", 2}, {"", 2},
                        {"u", 2},    {"", 2},   {"d", 3}, {"u", 3},  {"d", 4}, {"udu", 5},
                        {"dud", 6},  {"", 7},   {"u", 7}, {"d", 8},  {"u", 8}};
  for (const Step& s : steps) {
    for (const char* e = s.events; *e; ++e) {
      if (*e == 'd' || *e == 'r') keyboard('w', 0, 0);
      if (*e == 'u') keyboard_up('w', 0, 0);
    }
    RunFrame();
    EXPECT_EQ(fullscreen, (s.toggles_so_far % 2 == 0) ? start : !start) << "after " << s.events;
  }
  EXPECT_EQ(fullscreen, start);
  SetKeyReleasesAreReal(false);
  ResizeTestWindow(512, 512);
}

// The tool keys keep repeating: every repeat sets its flag for the next frame.
TEST_F(Keys, ToolKeysRepeat) {
  keyboard('r', 0, 0);
  RunFrame();
  keyboard_up('r', 0, 0);
  keyboard('r', 0, 0);
  EXPECT_TRUE(input_record.r_pressed);
  RunFrame();
}

TEST_F(Keys, SoundKeyTurnsTheListenerOffAndOnOncePerPress) {
  ALCdevice* device = alcOpenDevice(nullptr);  // the tests' null backend
  ASSERT_NE(device, nullptr);
  ALCcontext* context = alcCreateContext(device, nullptr);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(alcMakeContextCurrent(context));
  auto gain = [] {
    float g = -1.0f;
    alGetListenerf(AL_GAIN, &g);
    return g;
  };
  EXPECT_EQ(gain(), 1.0f);
  // Before each frame: "d" a press, "u" a release. A held key repeats as a release and a press
  // together: one press; a release seen at a frame's end lets the next press count.
  struct Step { const char* events; bool muted; };
  const Step steps[] = {{"d", true}, {"ud", true}, {"ud", true}, {"u", true}, {"d", false},
                        {"u", false}, {"", false}, {"d", true}, {"u", true}, {"", true}};
  for (const Step& s : steps) {
    for (const char* e = s.events; *e; ++e) {
      if (*e == 'd') keyboard('m', 0, 0);
      if (*e == 'u') keyboard_up('m', 0, 0);
    }
    RunFrame();
    EXPECT_EQ(SoundMuted(), s.muted);
    EXPECT_EQ(gain(), s.muted ? 0.0f : 1.0f);
    EXPECT_FALSE(input_record.m_pressed);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

// Esc leaves each screen that has a close button as that button does (help and the shop back to
// the game, the credits to the menu); on the menu it changes nothing.
TEST_F(Keys, EscOutsideTheGameDoesWhatTheScreensCloseButtonDoes) {
  struct Flags { bool menu, skills, credits, helps; };
  struct Case { Flags before, after; };
  const Case cases[] = {{{true, false, false, false}, {true, false, false, false}},
                        {{false, true, false, false}, {false, false, false, false}},
                        {{false, false, true, false}, {true, false, false, false}},
                        {{false, false, false, true}, {false, false, false, false}}};
  const Flags saved = {screens.show_menu, screens.show_skills, screens.show_credits, screens.show_helps};
  mouse(0, 0);
  for (const Case& c : cases) {
    screens.show_menu = c.before.menu;
    screens.show_skills = c.before.skills;
    screens.show_credits = c.before.credits;
    screens.show_helps = c.before.helps;
    keyboard(27, 0, 0);
    RunFrame();
    EXPECT_EQ(screens.show_menu, c.after.menu);
    EXPECT_EQ(screens.show_skills, c.after.skills);
    EXPECT_EQ(screens.show_credits, c.after.credits);
    EXPECT_EQ(screens.show_helps, c.after.helps);
    EXPECT_FALSE(input_record.esc_pressed) << "Esc outlived its frame";
  }
  screens.show_menu = saved.menu;
  screens.show_skills = saved.skills;
  screens.show_credits = saved.credits;
  screens.show_helps = saved.helps;
}
