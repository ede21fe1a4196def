// Everything the entry point does before GLUT's main loop: the window, sound, callbacks, start-up.
#pragma once

// Opens the window (full screen), the default sound device, registers the callbacks, runs
// start-up loading and takes up the game and settings kept from the last run (app/save_points.h).
// GLUT takes the arguments it knows out of argc and argv.
void StartGame(int* argc, char** argv);

// The GLUT callbacks of the game's window: display, reshape, keys down and up, button, motion.
void RegisterCallbacks();
