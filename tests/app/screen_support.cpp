// The front-end tests' shared helpers: sound recorder, start-up runner and pointer feeding.
#include "screen_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "assets/texture_tables.h"
#include "audio/sound_engine.h"
#include "draw/text.h"
#include "game/world.h"
#include "support/gl_context.h"
#include "app/init.h"

// Keeps sound playback and pointer input under the tests' control: a hook records each play from
// start to end, and the pointer helpers feed positions and touches to GUILab.
void StartFrontEndTest() {
  RequireGLContext();
  recorded_plays.clear();
  SetPlayHook(RecordPlayInstead);
}

void EndFrontEndTest() { SetPlayHook(nullptr); }

void RunInitIn(const std::string& dir) {
  ASSERT_TRUE(StartGameIn(dir)) << dir;
}

void PointAt(float x, float y, bool press) {
  GUILab::inputPortrait(true);
  GUILab::SetWindowSize(512, 512);
  // Layout y grows upwards but the cursor's y grows downwards, so layout y 470 goes in as 42.
  GUILab::inputCursor(static_cast<int>(x), static_cast<int>(512.0f - y));
  // A release comes first, so that a press counts as new even when the last one was never
  // released.
  GUILab::inputTouch(false);
  if (press) GUILab::inputTouch(true);
}

void PointAtButton(GUILab& layout, int id, bool press) {
  GUILab::Button* b = layout.GetButton(id);
  ASSERT_NE(b, nullptr) << "button " << id;
  PointAt(b->position.x, b->position.y, press);
}

void Release() { GUILab::inputTouch(false); }
