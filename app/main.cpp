// The entry point: the game's start, then GLUT's main loop.
#include <GL/glut.h>

#include "app/game_start.h"
#include "app/platform.h"

int main(int argc, char** argv) {
  PlatformStart();
  StartGame(&argc, argv);
  glutMainLoop();
  return 0;
}
