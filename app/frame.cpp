// The frame loop: one whole frame per display() call, the reshape callback and the full-screen toggle.
#include "app/frame.h"

#include <GL/glut.h>

#include "app/clock.h"
#include "app/input.h"
#include "app/platform.h"
#include "app/screens.h"
#include "app/tap_targets.h"
#include "assets/texture_tables.h"
#include "audio/Sound.h"
#include "audio/sound_table.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "fx/KelvaneFX.h"
#include "game/render.h"
#include "game/screen_buttons.h"
#include "gui/GUILab.h"
#include "math/letterbox.h"
#include "math/truncate.h"
#include "math/vector3f.h"

// Window state; lives for the whole run. The frame time and the screen state are defined below
// the frame loop, where they are declared (math/frame_time.cpp, gui/screen_state.cpp).
bool fullscreen = true;

void display() {
  cursor = Cursor::arrow;

  GLState::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLState::LoadIdentity();

  PushLayoutSpace();

  GLState::Enable(GL_TEXTURE_2D);

  // The picture is the largest 16:9 box the window holds (reshape puts the viewport there): the
  // pointer is mapped through the same box, so a window of another shape shows the art as drawn,
  // with bars beside or above and below it, and not stretched.
  const PictureBox box = Letterbox(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  picture_x = box.x;
  picture_y = box.top;
  GUILab::inputPortrait(true);
  GUILab::inputCursor(TruncateOrZero(touch_coord_x) - box.x, TruncateOrZero(touch_coord_y) - box.top);
  GUILab::inputTouch(touch_event);
  GUILab::inputCaption(box.width, box.height);
  // A finger is broader than the pointer's tip: a tap that hits nothing takes the nearest target
  // within reach, by one rule for every screen (the mouse keeps its exact hit tests).
  if (GUILab_inf::s_touch && PlatformPressIsTouch() && ReachForTapTarget(box, PlatformPixelsPerCssPixel())) {
    GUILab::inputCursor(TruncateOrZero(touch_coord_x) - box.x, TruncateOrZero(touch_coord_y) - box.top);
  }

  MenuWhenUnwatched(PlatformPlayerLookedAway());
  if (show_menu) {
    MenuScreen();
  } else if (show_skills) {
    SkillsScreen();
  } else if (show_credits) {
    CreditsScreen();
  } else if (show_helps) {
    HelpScreen();
  } else {
    Render();
  }

  // The cursor in layout units: window y runs downwards, the layout's upwards.
  int x = 0, y = 0;
  const PictureBox now = Letterbox(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  PointerInLayoutUnits(static_cast<float>(now.width), static_cast<float>(now.height), x, y);

  // Click feedback state; lives for the whole run.
  static vector3f curfxp = vector3f(static_cast<float>(x), static_cast<float>(y), 0.0f);  // last click
  static bool lmp = false;          // the left button was down in the previous frame (the game pass
                                    // keeps an `lmp` of its own: the press was used)
  static bool first_click = false;  // a click has happened since start; never cleared

  if (touch_event) {
    if (!lmp) {
      PlaySound(GameSound::kClick);
      curfxp = vector3f(static_cast<float>(x), static_cast<float>(y), 0.0f);
      FX::cursor.reset();
      first_click = true;
    }
    lmp = true;
  } else {
    lmp = false;
  }

  if (first_click) {
    FX::cursor.render(curfxp.x, curfxp.y, 0.0f, 10.0f, global_time);
  }

  // The cursor sprite, 14 x 30 units centred on the pointer before scaling.
  GLState::Enable(GL_BLEND);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLState::DepthMask(false);
  GLState::PushMatrix();
  GLState::BindTexture(cursor);
  GLState::Translate(static_cast<float>(x), static_cast<float>(y), 0.0f);
  if (cursor == Cursor::take) {
    GLState::Translate(0.0f, -15.0f, 0.0f);
  }
  const float s = cursor == Cursor::arrow ? 2.0f : 1.2f;
  GLState::Scale(s, s, 1.0f);
  TexturedQuad(7.0f, 15.0f, kPictureAsIs);
  GLState::PopMatrix();
  GLState::DepthMask(true);
  GLState::Disable(GL_BLEND);

  PopLayoutSpace();

  // Full-screen key: one toggle per press; the input callbacks take a held key's repeats out, and
  // a press right after another (in the next frame) is a press of its own. It toggles the state as
  // it is, which a browser may have changed behind the game's back.
  fullscreen = PlatformInFullScreen();
  if (F1_pressed) SwapFS();

  // Sound key: all sound off or on again, once per press (the input callbacks see the repeats).
  if (m_pressed) SetSoundMuted(!SoundMuted());

  r_pressed = false;
  g_pressed = false;
  b_pressed = false;
  F1_pressed = false;
  esc_pressed = false;
  m_pressed = false;
  InputFrameDone();
  PlatformEveryFrame();

  glFlush();
  glFinish();
  glutSwapBuffers();

  GetGlobalTime(global_time);
  if (global_time > 0.1f) {
    global_time = 0.1f;
  }
  glutPostRedisplay();
}

void reshape(int width, int height) {
  const PictureBox box = Letterbox(width, height);
  GLState::Viewport(box.x, box.bottom, box.width, box.height);
  GLState::MatrixMode(GL_PROJECTION);
  GLState::LoadIdentity();
  GLState::Perspective(60.0, static_cast<double>(static_cast<float>(width) / static_cast<float>(height)),
                 static_cast<double>(0.01f), 9999.0);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::LoadIdentity();
}

void SwapFS() {
  fullscreen = !fullscreen;
  PlatformShowFullScreen(fullscreen);
}
