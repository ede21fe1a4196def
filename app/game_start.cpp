// The game's start: the window, the sound device, the callbacks, start-up loading, the kept game.
#include "app/game_start.h"

#include <GL/glut.h>

#include "app/frame.h"
#include "app/init.h"
#include "app/input.h"
#include "app/platform.h"
#include "app/save_points.h"
#include "audio/sound_engine.h"

void StartGame(int* argc, char** argv) {
  glutInit(argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE);
  glutCreateWindow("Tarrowby");
  PlatformWindowOpened();
  glutSetCursor(GLUT_CURSOR_NONE);
  if (fullscreen) {
    glutFullScreen();
  }

  // Without a sound device or context the game runs on silently: the sound engine tolerates
  // having no current context. The device is closed at exit.
  OpenSoundDevice();
  audio_engine.initialize();
  // Before start-up starts the music: a run kept muted is silent from its first sound.
  ApplyKeptSettings();

  RegisterCallbacks();

  init();
  // The player's game and settings from the last run; from here on the game is kept.
  StartSaving();
}

void RegisterCallbacks() {
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutKeyboardUpFunc(keyboard_up);
  glutMouseFunc(mouse_event);
  glutPassiveMotionFunc(mouse);
  glutMotionFunc(mouse);
}
