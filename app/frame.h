// The frame loop: the screen flags, the frame time, the cursor picture and the GLUT display/reshape.
#pragma once

// Screen and frame state; lives for the whole run.
extern bool fullscreen;         // the window is in full-screen mode (true at start)
extern float global_time;       // length of the previous frame in seconds, 0 to 0.1
extern bool show_menu;          // the main menu is the active screen (true at start)
extern bool show_skills;        // the skills shop is the active screen
extern bool show_credits;       // the credits screen is the active screen
extern bool show_helps;         // the help screen is the active screen
extern unsigned int cursor;     // the cursor picture of this frame; reset to the arrow every frame

void display();                       // draws one whole frame
void reshape(int width, int height);  // viewport over the whole window
void SwapFS();                        // full screen <-> a 640 x 480 window at (200, 200)
