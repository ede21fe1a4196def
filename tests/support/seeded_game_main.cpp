// The browser build's side of the seeded game: prints SeededGameText (built by the web build, run under node).
#include <cstdio>

#include "support/seeded_game.h"

int main() {
  std::fputs(SeededGameText().c_str(), stdout);
  return 0;
}
