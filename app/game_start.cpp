// The game's start: the window, the sound device, the callbacks, then start-up loading.
#include "app/game_start.h"

#include <GL/glut.h>

#include "app/frame.h"
#include "app/init.h"
#include "app/input.h"
#include "app/platform.h"
#include "audio/Sound.h"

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
  AudioEngine.initialize();

  RegisterCallbacks();

  init();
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
