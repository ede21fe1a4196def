// The game as its entry point runs it, with the first game's store filled from the first argument
// (0 to 99): the end-to-end purchase test shops without playing a round first. Built only with
// the tests; the player's executable has no such way in.
#include <GL/freeglut.h>

#include <cstdlib>

#include "app/game_start.h"
#include "game/world.h"

int main(int argc, char** argv) {
  StartGame(&argc, argv);
  if (argc > 1) {
    const long n = std::strtol(argv[1], nullptr, 10);
    if (n >= 0 && n <= 99) game.n_carrots = static_cast<std::int32_t>(n);
  }
  glutMainLoop();
  return 0;
}
