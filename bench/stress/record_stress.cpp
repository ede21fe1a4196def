// Records the stress replay: a scripted player drives the real game until the field is as busy as it gets.
//
// Usage: record_stress OUT.replay   (needs an X display and the built data folder)
// The player only reads the game's state and answers through the input callbacks, one press or
// key at a time, and every event is written down as it is fed, so playing OUT.replay gives the
// same game. It turns developer mode on (ten clicks on the menu's rabbit), starts a game, digs
// every plot, breeds every burrow full, keeps foragers on every free carrot (each harvest brings
// one more eagle) and keeps baits out in the field until 60 rabbits are out; then it goes on at
// 60 frames a second for the stretch that bench_stress measures.
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/input.h"
#include "app/replay.h"
#include "fx/effect_pool.h"
#include "game/carrot_burst.h"
#include "game/holes.h"
#include "game/world.h"
#include "gui/layout.h"
#include "gui/layouts.h"
#include "stress/stress_state.h"
#include "support/game_window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr std::uint32_t kFastFrame = 100000000u;  // 0.1 s while the game fills up
constexpr std::uint32_t kFrame = 16666667u;       // 1/60 s for the measured stretch
constexpr int kStressFrames = 1800;               // 30 s of the busiest game

struct Recorder {
  Replay replay;
  std::size_t played = 0;
  bool held = false;  // the left button is down
  int bait_x = 24;

  // Layout units to window pixels, aimed inside the unit so the game's truncation lands on it.
  static ReplayEvent Move(float x, float y) {
    ReplayEvent e;
    e.kind = ReplayEvent::kMove;
    e.x = static_cast<int>(x * kWidth / 512.0f) + 1;
    e.y = static_cast<int>((512.0f - y) * kHeight / 512.0f) - 1;
    return e;
  }
  static ReplayEvent Down() {
    ReplayEvent e;
    e.kind = ReplayEvent::kDown;
    return e;
  }
  static ReplayEvent Up() {
    ReplayEvent e;
    e.kind = ReplayEvent::kUp;
    return e;
  }
  static ReplayEvent Key(char c) {
    ReplayEvent e;
    e.kind = ReplayEvent::kKey;
    e.key = static_cast<unsigned char>(c);
    return e;
  }

  // Plays one frame with these events; the frame after it is already planned with `next_ns`.
  void Frame(std::vector<ReplayEvent> events, std::uint32_t next_ns) {
    replay.frames[played].events = std::move(events);
    ReplayFrame next;
    next.nanoseconds = next_ns;
    replay.frames.push_back(next);
    PlayReplayFrame(replay, played);
    ++played;
  }

  // A press in one frame and the release in the next: the game acts on the press's first frame.
  void Click(float x, float y, std::uint32_t ns, char key_before = 0) {
    if (key_before) Frame({Key(key_before)}, ns);
    Frame({Move(x, y), Down()}, ns);
    Frame({Up()}, ns);
  }
};

float ButtonX(int id) { return gui.GetButton(id) ? gui.GetButton(id)->position.x : 0.0f; }
float ButtonY(int id) { return gui.GetButton(id) ? gui.GetButton(id)->position.y : 0.0f; }

bool Targeted(const Carrot& c) {
  for (const Rabbit& r : game.rabbits) {
    if (CarrotAt(r.carrot) == &c) return true;
  }
  return false;
}

bool BuilderOnItsWay(const Hole& h) {
  for (const Rabbit& r : game.rabbits) {
    if (HoleAt(r.home) == &h) return true;
  }
  return false;
}

int HoleOf(const Hole* h) {
  for (int i = 0; i < kHoleCount; ++i) {
    if (h == &game.holes[i]) return i;
  }
  return -1;
}

// One decision of the player, played out over two or three frames. False when nothing is to do.
bool Act(Recorder& rec, std::uint32_t ns, int wanted_out) {
  // Rabbits leave from the selected burrow: keep the fullest one selected.
  int best = -1;
  for (int i = 0; i < kHoleCount; ++i) {
    if (game.holes[i].state == HoleState::kBuilt && (best < 0 || game.holes[i].count > game.holes[best].count)) best = i;
  }
  if (best < 0) return false;
  if (!SelectedHole() || SelectedHole()->count < 1 || (SelectedHole()->count < 3 && game.holes[best].count > SelectedHole()->count + 2)) {
    if (HoleOf(SelectedHole()) != best && game.holes[best].count > 0) {
      rec.Click(ButtonX(hole_marker_ids[best]), ButtonY(hole_marker_ids[best]), ns);
      return true;
    }
  }
  // Breed every burrow full.
  for (int i = 0; i < kHoleCount; ++i) {
    if (CanProcreate(i)) {
      const int plus = game.holes[i].button_id + 10;
      rec.Click(ButtonX(plus), ButtonY(plus), ns);
      return true;
    }
  }
  // A new burrow holds only its digger: a second rabbit moves in so that it can breed.
  for (int i = 0; i < kHoleCount; ++i) {
    if (game.holes[i].state == HoleState::kBuilt && &game.holes[i] != SelectedHole() && EstimateHoleRabbits(i) < 2 && SelectedHole() &&
        SelectedHole()->count > 1) {
      rec.Click(ButtonX(game.holes[i].button_id), ButtonY(game.holes[i].button_id), ns, game.run.mode != ToolMode::kMove ? 'r' : 0);
      return true;
    }
  }
  // Dig every empty plot.
  for (int i = 0; i < kHoleCount; ++i) {
    if (game.holes[i].state == HoleState::kEmptyPlot && !BuilderOnItsWay(game.holes[i]) && SelectedHole() && SelectedHole()->count > 1 &&
        game.n_carrots >= game.hole_price) {
      rec.Click(ButtonX(game.holes[i].button_id), ButtonY(game.holes[i].button_id), ns, 'g');
      return true;
    }
  }
  // Baits spread over the field shield the others: a few first, then more until enough are out.
  int baits = 0;
  for (const Rabbit& r : game.rabbits) baits += r.bait && !r.taken ? 1 : 0;
  auto bait = [&] {
    rec.bait_x = rec.bait_x >= 488 ? 24 : rec.bait_x + 29;
    rec.Click(static_cast<float>(rec.bait_x), 212.0f, ns, 'b');
    return true;
  };
  if (SelectedHole() && SelectedHole()->count > 1 && baits < 6) return bait();
  // A forager for every free carrot: harvests bring the eagles.
  if (SelectedHole() && SelectedHole()->count > 1) {
    for (Carrot& c : game.carrots) {
      if (!c.collected && !Targeted(c)) {
        rec.Click(c.position.x, 215.0f, ns, game.run.mode != ToolMode::kMove ? 'r' : 0);
        return true;
      }
    }
  }
  if (SelectedHole() && SelectedHole()->count > 1 && static_cast<int>(game.rabbits.size()) < wanted_out) return bait();
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_stress OUT.replay\n");
    return 2;
  }
  if (!StartGameOnce(kWidth, kHeight, false)) {
    std::fprintf(stderr, "record_stress: no data folder (set TARROWBY_DATA_DIR or build the data)\n");
    return 1;
  }
  Recorder rec;
  rec.replay.seed = 11;
  rec.replay.width = kWidth;
  rec.replay.height = kHeight;
  ReplayFrame first;
  first.nanoseconds = kFrame;
  rec.replay.frames.push_back(first);
  BeginReplay(rec.replay);

  // Developer mode: ten clicks on the menu's rabbit; then play.
  rec.Frame({Recorder::Move(300, 300)}, kFrame);
  GUILab::Button* rabbit = menu.GetButton(4);
  GUILab::Button* play = menu.GetButton(2);
  if (!rabbit || !play) {
    std::fprintf(stderr, "record_stress: the menu has no rabbit or play button\n");
    return 1;
  }
  for (int i = 0; i < 10; ++i) rec.Click(rabbit->position.x, rabbit->position.y, kFrame);
  rec.Click(play->position.x, play->position.y, kFrame);
  if (!game.run.developer_mode || screens.show_menu) {
    std::fprintf(stderr, "record_stress: developer mode or the game did not start\n");
    return 1;
  }

  // Fill the game up fast, then the measured stretch at 60 frames a second.
  long stress_left = -1;  // frames still to record once the game is busy enough
  while (stress_left != 0) {
    if (stress_left < 0 && StressReached()) {
      stress_left = kStressFrames;
      std::printf("stress reached at frame %zu: %s\n", rec.played, DescribeStress().c_str());
    }
    const std::uint32_t ns = stress_left >= 0 ? kFrame : kFastFrame;
    const std::size_t before = rec.played;
    if (!Act(rec, ns, 64)) rec.Frame({}, ns);
    if (stress_left > 0) stress_left = std::max(0L, stress_left - static_cast<long>(rec.played - before));
    if (game.game_over || rec.played > 60000) {
      std::fprintf(stderr, "record_stress: the game never got busy enough: %s\n", DescribeStress().c_str());
      return 1;
    }
    if (rec.played % 500 == 0) std::printf("frame %zu: %s\n", rec.played, DescribeStress().c_str());
  }
  EndReplay();
  rec.replay.frames.pop_back();  // the frame planned after the last one was never played
  std::printf("end at frame %zu: %s\n", rec.played, DescribeStress().c_str());

  std::ofstream out(argv[1], std::ios::binary);
  out << "# The stress game that bench_stress measures, written by bench/stress/record_stress.cpp:\n"
         "# developer mode, every plot dug and every burrow bred full, foragers on every free carrot\n"
         "# (each harvest brings one more eagle) and baits out until the field is as busy as it gets,\n"
         "# then 30 s at 60 frames a second.\n";
  out << WriteReplay(rec.replay);
  return out ? 0 : 1;
}
