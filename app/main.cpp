// The entry point: the command line, the game's start, then GLUT's main loop.
#include <GL/glut.h>

#include "app/command_line.h"
#include "app/game_start.h"
#include "app/platform.h"

int main(int argc, char** argv) {
  // Before GLUT: --help, --version and a wrong option open no window and need no display.
  const int status = AnswerCommandLine(ReadCommandLine(argc, argv));
  if (status >= 0) return status;
  PlatformStart();
  StartGame(&argc, argv);
  glutMainLoop();
  return 0;
}
