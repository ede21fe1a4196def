// Which screen the frame loop shows, the cursor picture of this frame, and what the screens keep across a run.
#pragma once

#include "math/oscillator.h"
#include "math/blink.h"
#include "math/vector3.h"

// What the screens and the frame loop keep across a run, in one plain struct: the screens and the
// game pass set the flags to move between screens and choose the cursor, and the frame loop
// (app/frame.cpp) resets the cursor every frame. One instance, `screens`.
struct ScreenState {
  bool show_menu = true;      // the main menu is the active screen (true at start)
  bool show_skills = false;   // the skills shop is the active screen
  bool show_credits = false;  // the credits screen is the active screen
  bool show_helps = false;    // the help screen is the active screen
  // Four things are called cursor: this one is the picture drawn at the pointer this frame, one of
  // the Cursor:: textures (assets/texture_tables.h); GUILab_inf::cursor is the pointer's position
  // (gui/layout.h) and FX::cursor the click effect (fx/effect.h).
  unsigned int cursor = 0;  // the cursor picture of this frame; reset to the arrow every frame

  // The main menu (the counter keeps counting across visits).
  // A game is in progress from the play that starts it (or the save that resumes it) until it is
  // over: the game start-up prepared is not one before its first play, so the menu of a fresh
  // start looks as it always has, without the new-game button.
  bool game_begun = false;
  int c_count = 0;                               // clicks on the rabbit toward developer mode
  bool menu_blink = false;                       // the rabbit shows its blink frame
  float menu_next_blink = kBlinkOpenSeconds;     // seconds left in the current blink phase

  // The pulse of the shop's affordable prices; keeps its phase between visits to the shop.
  Oscillator shop_signal{0.5f, 1.0f, 3.0f};

  // The frame loop's click feedback.
  vector3f curfxp{0.0f, 0.0f, 0.0f};  // where the last click was, layout units
  bool first_click = false;           // a click has happened since start; never cleared
};

extern ScreenState screens;
