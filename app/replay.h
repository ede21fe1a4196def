// Whole-game replays: recorded frames of input and frame time, played back through the real callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One input event that arrived before a frame, as the GLUT callbacks would have reported it.
struct ReplayEvent {
  enum Kind { kMove, kDown, kUp, kKey };
  Kind kind = kMove;
  int x = 0;  // kMove: pointer x in window pixels; kDown/kUp: the button (0 left, 1 middle, 2 right)
  int y = 0;  // kMove: pointer y in window pixels, downwards
  unsigned char key = 0;  // kKey: the typed character
};

// One frame: the frame time it sees (global_time) and the events delivered before it.
struct ReplayFrame {
  std::uint32_t nanoseconds = 0;  // the frame's time, 0 to 100 000 000 (0.1 s)
  std::vector<ReplayEvent> events;
};

// A whole replay: the generator's seed, the window it was recorded in, the carrots the game
// starts with and every frame from the first.
struct Replay {
  unsigned int seed = 1;
  int width = 512;
  int height = 512;
  int carrots = 0;  // 0 to 99
  std::vector<ReplayFrame> frames;
};

// The text form, one line per frame (see replay_format.cpp for the grammar). On a malformed line
// the reader returns false, leaves `out` as it was and says in `error` which line and what is
// wrong.
bool ReadReplay(const std::string& text, Replay& out, std::string& error);
std::string WriteReplay(const Replay& replay);
bool LoadReplayFile(const std::string& path, Replay& out, std::string& error);

// Starts the recorded game: call after init() in the data folder, with a GL window of the
// replay's size current. Assigns a fresh game, fresh screens and a fresh input record (whatever
// was played before in this process), reads the record as start-up does, seeds the game's
// streams, plants a new game, starts the sound recorder and drives the frame clock. Leaves the
// clock and the sound hook set until EndReplay().
void BeginReplay(const Replay& replay);
// Feeds one frame's events through the input callbacks, then draws it with display().
void PlayReplayFrame(const Replay& replay, std::size_t index);
// Restores the real clock and removes the sound recorder.
void EndReplay();
// BeginReplay, every frame, EndReplay.
void PlayReplay(const Replay& replay);
// The sounds played since BeginReplay (the recorder keeps them from being heard): the plays of
// each file, in the order of each file's first play.
const std::vector<std::pair<std::string, int>>& ReplayedSounds();

// The game as readable text: counters, skills, screen flags, holes, carrots, rabbits, eagles,
// hints and the sounds played since BeginReplay; positions rounded to `decimals` places.
std::string DumpGameState(int decimals = 2);
