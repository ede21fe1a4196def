// Sounds the game asks for, recorded by the play hook instead of being loaded or heard.
#pragma once

#include <string>
#include <vector>

struct RecordedPlay {
  int slot;
  std::string file;
  bool loop;
  float gain;
};

// Every play recorded by RecordPlayInstead, in order; the tests clear it when they begin.
extern std::vector<RecordedPlay> recorded_plays;

// A play hook for SetPlayHook: records the play and returns false, so no WAV file is read.
bool RecordPlayInstead(int slot, const char* file, bool loop, float gain);

// How many of the recorded plays are of `file`.
int CountRecordedPlays(const std::string& file);
