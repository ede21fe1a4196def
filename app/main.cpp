// The entry point: the game's start, then GLUT's main loop.
#include <GL/freeglut.h>

#include "app/game_start.h"

int main(int argc, char** argv) {
  StartGame(&argc, argv);
  glutMainLoop();
  return 0;
}
