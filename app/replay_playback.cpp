// Whole-game replays, playback: the recorded events through the input callbacks, a controlled clock, display().
#include "app/replay.h"

#include <GL/glut.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/clock.h"
#include "app/frame.h"
#include "app/input.h"
#include "audio/sound_engine.h"
#include "fx/effect.h"
#include "game/record_file.h"
#include "game/world.h"
#include "math/random.h"

namespace {

// ---- Playback state; set by BeginReplay, lives until EndReplay. ----
std::uint64_t clock_ns = 0;  // what the frame clock reads
std::uint64_t ReplayClock() { return clock_ns; }

std::vector<std::pair<std::string, int>> sounds;  // plays per file, in order of the first play
bool RecordSound(int, const char* file, bool, float) {
  const std::string name = file ? file : "";
  for (auto& s : sounds) {
    if (s.first == name) {
      ++s.second;
      return false;
    }
  }
  sounds.emplace_back(name, 1);
  return false;
}

}  // namespace

const std::vector<std::pair<std::string, int>>& ReplayedSounds() { return sounds; }

void BeginReplay(const Replay& replay) {
  // What a fresh start shows, whatever was played before in this process: a fresh game, fresh
  // screens and no input yet, the click effect from its start, the record read from the folder as start-up reads it.
  game = GameState{};
  PlaceHoles();
  SeedGame(replay.seed);
  screens = ScreenState{};
  ReadRecord();
  FX::cursor.reset();
  // Start-up planted its field from the time; plant this game from the seed.
  NewGame();
  game.n_carrots = replay.carrots;

  input_record = InputRecord{};

  sounds.clear();
  SetPlayHook(RecordSound);

  // The first frame's time goes through the clock like every later one.
  clock_ns = 0;
  SetClockSource(ReplayClock);
  float primed = 0.0f;
  GetGlobalTime(primed);
  clock_ns += replay.frames.empty() ? 0u : replay.frames[0].nanoseconds;
  GetGlobalTime(frame_seconds);
}

void PlayReplayFrame(const Replay& replay, std::size_t index) {
  if (index >= replay.frames.size()) return;
  for (const ReplayEvent& e : replay.frames[index].events) {
    switch (e.kind) {
      case ReplayEvent::kMove: mouse(e.x, e.y); break;
      case ReplayEvent::kDown: mouse_event(e.x, GLUT_DOWN, 0, 0); break;
      case ReplayEvent::kUp: mouse_event(e.x, GLUT_UP, 0, 0); break;
      case ReplayEvent::kKey: keyboard(e.key, 0, 0); break;
    }
  }
  // The frame ends by reading the clock: by then it has moved on by the next frame's time.
  if (index + 1 < replay.frames.size()) clock_ns += replay.frames[index + 1].nanoseconds;
  display();
}

void EndReplay() {
  SetClockSource(nullptr);
  SetPlayHook(nullptr);
}

void PlayReplay(const Replay& replay) {
  BeginReplay(replay);
  for (std::size_t i = 0; i < replay.frames.size(); ++i) PlayReplayFrame(replay, i);
  EndReplay();
}
