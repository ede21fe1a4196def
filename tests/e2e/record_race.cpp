// One copy of the game's record store, raising its record one by one to the score given: the
// Windows test starts two at once on the same %APPDATA%\Tarrowby\dat.bin.
#include <cstdlib>

#include "game/record_file.h"
#include "game/world.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int top = std::atoi(argv[1]);
  ReadRecord();
  for (int score = 1; score <= top; ++score) {
    game.user_score = score;
    StoreRecord();
  }
  FlushRecord();
  return 0;
}
