// Which screen the frame loop shows, and the cursor picture of this frame.
#pragma once

// Defined in gui/screen_state.cpp; the screens and the game pass set them to move between screens
// and to choose the cursor, and the frame loop (app/frame.cpp) resets the cursor every frame. They
// live for the whole run.
extern bool show_menu;       // the main menu is the active screen (true at start)
extern bool show_skills;     // the skills shop is the active screen
extern bool show_credits;    // the credits screen is the active screen
extern bool show_helps;      // the help screen is the active screen
// Four things are called cursor: this one is the picture drawn at the pointer this frame, one of
// the Cursor:: textures (assets/texture_tables.h); GUILab_inf::cursor is the pointer's position
// (gui/GUILab.h) and FX::cursor the click effect (fx/KelvaneFX.h).
extern unsigned int cursor;  // the cursor picture of this frame; reset to the arrow every frame
