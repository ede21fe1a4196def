// Sounds the game asks for, recorded by the play hook instead of being loaded or heard.
#include "support/play_recorder.h"

std::vector<RecordedPlay> recorded_plays;

bool RecordPlayInstead(int slot, const char* file, bool loop, float gain) {
  recorded_plays.push_back(RecordedPlay{slot, file ? file : "", loop, gain});
  return false;
}

int CountRecordedPlays(const std::string& file) {
  int n = 0;
  for (const RecordedPlay& p : recorded_plays) n += p.file == file ? 1 : 0;
  return n;
}
