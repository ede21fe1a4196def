// Everything the entry point does before GLUT's main loop: the window, sound, callbacks, start-up.
#pragma once

// Opens the window (full screen), the default sound device, registers the callbacks and runs
// start-up loading. GLUT takes the arguments it knows out of argc and argv.
void StartGame(int* argc, char** argv);

// The GLUT callbacks of the game's window: display, reshape, keys down and up, button, motion.
void RegisterCallbacks();
