// The frame loop: one whole frame per display() call, the reshape callback and the full-screen toggle.
#include "app/frame.h"

#include <GL/glut.h>

#include <utility>
#include <vector>

#include "app/clock.h"
#include "app/input.h"
#include "app/platform.h"
#include "app/save_points.h"
#include "app/screens.h"
#include "app/tap_targets.h"
#include "assets/texture_tables.h"
#include "audio/sound_engine.h"
#include "audio/sound_table.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "draw/sprite.h"
#include "fx/effect.h"
#include "fx/particle_emitter.h"
#include "game/game_frame.h"
#include "game/screen_buttons.h"
#include "gui/layout.h"
#include "math/letterbox.h"
#include "math/vector3.h"

// Window state; lives for the whole run. The frame time and the screen state are defined below
// the frame loop, where they are declared (math/frame_time.cpp, gui/screen_state.cpp).
bool fullscreen = true;

void display() {
  // An ending signal that came since the last frame ends the game here, saved.
  AnswerTerminate();
  screens.cursor = Cursor::arrow;

  GLState::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLState::LoadIdentity();

  PushLayoutSpace();

  GLState::Enable(GL_TEXTURE_2D);

  // The picture is the largest 16:9 box the window holds (reshape puts the viewport there): the
  // pointer is mapped through the same box, so a window of another shape shows the art as drawn,
  // with bars beside or above and below it, and not stretched.
  const PictureBox box = Letterbox(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  // A finger is broader than the pointer's tip: a tap that hits nothing takes the nearest target
  // within reach, by one rule for every screen (the mouse keeps its exact hit tests). The pointer
  // is moved before the snapshot, so every screen's own hit test sees it there.
  if (input_record.button_down && !input_record.was_down && PlatformPressIsTouch()) {
    ReachForTapTarget(box, PlatformPixelsPerCssPixel(), input_record.pointer_x, input_record.pointer_y);
  }

  // The frame's input, taken once: the screens, the game and the cursor below all read it.
  const InputSnapshot in = TakeInputSnapshot(box);
  GUILab::inputFrame(in);

  // A game the player no longer watches goes to the menu before it runs a frame unwatched; the
  // menu opening saves it, as Esc's does.
  const bool menu_was_shown = screens.show_menu;
  MenuWhenUnwatched(PlatformPlayerLookedAway());
  const bool game_shown =
      !(screens.show_menu || screens.show_skills || screens.show_credits || screens.show_helps);
  if (screens.show_menu) {
    MenuScreen(in);
  } else if (screens.show_skills) {
    SkillsScreen(in);
  } else if (screens.show_credits) {
    CreditsScreen(in);
  } else if (screens.show_helps) {
    HelpScreen(in);
  } else {
    UpdateGameFrame(in);
  }
  SaveWhenDue(game_shown, menu_was_shown);

  const int x = in.x, y = in.y;

  // Click feedback at every press; lives for the whole run.
  if (in.pressed) {
    PlaySound(GameSound::kClick);
    screens.curfxp = vector3f(static_cast<float>(x), static_cast<float>(y), 0.0f);
    FX::cursor.reset();
    screens.first_click = true;
  }

  if (screens.first_click) {
    std::vector<ParticleFrame> frames;
    FX::cursor.update(screens.curfxp.x, screens.curfxp.y, 0.0f, 10.0f, frame_seconds, &frames);
    QueueParticleFrames(std::move(frames));
  }

  // The cursor sprite, 14 x 30 units centred on the pointer before scaling.
  Sprite pointer;
  pointer.picture = screens.cursor;
  pointer.x = static_cast<float>(x);
  pointer.y = static_cast<float>(y) - (screens.cursor == Cursor::take ? 15.0f : 0.0f);
  pointer.half_width = 7.0f;
  pointer.half_height = 15.0f;
  pointer.scale_x = pointer.scale_y = screens.cursor == Cursor::arrow ? 2.0f : 1.2f;
  QueueDraw(BlendedSprites{screens.cursor, {pointer}});

  // The screen, the click effect and the cursor said what to draw; here it is drawn, in that order.
  DrawQueued();

  PopLayoutSpace();

  // Full-screen key: one toggle per press; the input callbacks take a held key's repeats out, and
  // a press right after another (in the next frame) is a press of its own. It toggles the state as
  // it is, which a browser may have changed behind the game's back.
  fullscreen = PlatformInFullScreen();
  if (in.w_pressed) SwapFS();

  // Sound key: all sound off or on again, once per press (the input callbacks see the repeats).
  if (in.m_pressed) {
    SetSoundMuted(!SoundMuted());
    KeepMute(SoundMuted());
  }

  input_record.r_pressed = false;
  input_record.g_pressed = false;
  input_record.b_pressed = false;
  input_record.w_typed = false;
  input_record.esc_pressed = false;
  input_record.m_pressed = false;
  InputFrameDone();
  PlatformEveryFrame();

  glFlush();
  glFinish();
  glutSwapBuffers();

  GetGlobalTime(frame_seconds);
  if (frame_seconds > 0.1f) {
    frame_seconds = 0.1f;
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
