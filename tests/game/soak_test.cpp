// A seeded bot plays thousands of frames at random; the world's invariants hold after every one.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "draw/gl_state.h"
#include "game/carrot_burst.h"
#include "game/world.h"
#include "game_fixture.h"
#include "support/skill_rows.h"

namespace {

bool Finite(const vector3f& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first broken invariant, or an empty string.
std::string CheckWorld() {
  std::ostringstream out;
  if (game.carrots.size() != 10) out << game.carrots.size() << " carrots; ";
  for (const Carrot& c : game.carrots) {
    if (!Finite(c.position)) out << "carrot position not finite; ";
  }
  for (const Hole& h : game.holes) {
    if (h.count < 0) out << "hole count " << h.count << "; ";
  }
  // Bursts credit after the counter's cap, so each one that finished in this frame (still listed
  // until the next) may have added up to three carrots past 99.
  const long most_carrots = 99 + 3 * static_cast<long>(game.spawn_carrots_fx.size());
  if (game.n_carrots < 0 || (!game.run.developer_mode && game.n_carrots > most_carrots)) out << "n_carrots " << game.n_carrots << "; ";
  if (game.user_score < 0 || game.n_predator < 0) out << "negative counter; ";
  std::set<const Rabbit*> live;
  for (const Rabbit& r : game.rabbits) {
    live.insert(&r);
    if (!Finite(r.position) || !Finite(r.direction)) out << "rabbit position not finite; ";
    if (r.home != kNoHole && (r.home < 0 || r.home >= kHoleCount)) out << "rabbit home outside holes; ";
    if (r.carrot != kNoCarrot && (r.carrot < 0 || r.carrot >= static_cast<std::int32_t>(game.carrots.size()))) {
      out << "rabbit carrot outside carrots; ";
    }
  }
  if (static_cast<long>(game.eagles.size()) > game.n_predator) out << "more eagles than wanted; ";
  std::set<const Rabbit*> targets;
  for (const Eagle& e : game.eagles) {
    if (!Finite(e.position)) out << "eagle position not finite; ";
    if (e.target == kNoRabbit) continue;
    const Rabbit* target = RabbitWithSerial(e.target);
    if (!target || !live.count(target)) {
      out << "eagle target not in rabbits; ";
    } else if (!targets.insert(target).second) {
      out << "two eagles share a target; ";
    }
  }
  return out.str();
}

using Soak = GameTest;

TEST_F(Soak, RandomPlayKeepsTheWorldSound) {
  srand(20261220);
  // Drawn into a corner of the window: the frames are as busy, the pixels far fewer.
  GLState::Viewport(0, 0, 32, 32);
  // 4000 frames in the suite; scripts/soak.sh asks for a long soak through TARROWBY_SOAK_FRAMES.
  const char* asked = std::getenv("TARROWBY_SOAK_FRAMES");
  const long kFrames = asked && std::atol(asked) > 0 ? std::atol(asked) : 4000;
  const auto start = std::chrono::steady_clock::now();
  int games = 1;
  int over_frames = 0;
  int most_rabbits = 0, most_eagles = 0, most_built = 0;
  // What each hole went through: the states it was in (bit per HoleState), the most rabbits it
  // held, and the largest capacity it was full at.
  struct Reached {
    int states = 0, most = 0, full_at = 0;
  } reached[7];
  for (long frame = 0; frame < kFrames; ++frame) {
    if (frame > 0 && frame % 100000 == 0) {
      std::printf("%ld frames, %d games\n", frame, games);
      std::fflush(stdout);
    }
    // Two frames in five the bot crowds the field (from frame 1000 of each five thousand, for
    // 2000 frames): every burrow dug, rich and with the roomiest holes, it breeds in every burrow
    // it can, digs again what was lost, and sends rabbits out and lays bait as fast as it clicks,
    // so that full burrows and dozens of rabbits out at once are played through too.
    const bool crowd = frame % 5000 >= 1000 && frame % 5000 < 3000;
    if (crowd) {
      // The crowd starts from every burrow dug, with a pair in each, as a long game reaches it.
      if (frame % 5000 == 1000) {
        for (Hole& h : game.holes) {
          h.state = HoleState::kBuilt;
          h.count = std::max<std::int32_t>(h.count, 2);
        }
      }
      game.n_carrots = 99;
      Level("progeny") = 2;
      Level("build") = 2;
      // A click every other frame: pressed in one, released in the next.
      input_record.button_down = frame % 2 == 0;
      if (input_record.button_down) {
        const int x = static_cast<int>(HoleButtonX(rand() % 7));
        const int act = rand() % 100;
        if (act < 50) {
          PointAt(x + 18, 135);  // a hole's breed button
        } else if (act < 60) {
          PointAt(x, 20);  // a hole's marker: it is selected
        } else if (act < 70) {
          Key('g');
          PointAt(x, 100);  // a plot to dig
        } else if (act < 92) {
          Key('r');
          PointAt(static_cast<int>(game.carrots[static_cast<size_t>(rand() % 10)].position.x), 210);  // a carrot
        } else {
          Key('b');
          PointAt(rand() % 512, 210);  // bait
        }
      }
    } else {
      // The bot: mostly where the game listens (the field, the holes, the buttons), sometimes anywhere.
      const int roll = rand() % 100;
      if (roll < 30) {
        PointAt(rand() % 512, 193 + rand() % 47);
      } else if (roll < 55) {
        PointAt(static_cast<int>(HoleButtonX(rand() % 7)) + rand() % 41 - 20, 10 + rand() % 140);
      } else if (roll < 65) {
        PointAt(18 + rand() % 220, 468 + rand() % 25);
      } else if (roll < 75) {
        PointAt(rand() % 600 - 40, rand() % 600 - 40);
      }
      if (rand() % 4 == 0) input_record.button_down = !input_record.button_down;
      if (rand() % 30 == 0) Key("rgbw"[rand() % 4]);
      // Carrots now and then so that building, breeding and the shop's levels come into play.
      if (rand() % 200 == 0) game.n_carrots = rand() % 100;
      if (rand() % 500 == 0) Level("evasion") = rand() % 3;
      if (rand() % 500 == 0) Level("speed") = rand() % 3;
      if (rand() % 700 == 0) Level("build") = rand() % 3;
      if (rand() % 700 == 0) Level("progeny") = rand() % 3;
      if (rand() % 400 == 0) game.n_predator += 1;
      if (rand() % 1500 == 0) game.run.developer_mode = !game.run.developer_mode;  // harvests come faster than the bot could bring them
    }
    const float dt = static_cast<float>(rand() % 101) / 1000.0f;
    Frame(dt);
    const std::string broken = CheckWorld();
    ASSERT_EQ(broken, "") << "frame " << frame << " of game " << games;
    most_rabbits = std::max(most_rabbits, static_cast<int>(game.rabbits.size()));
    most_eagles = std::max(most_eagles, static_cast<int>(game.eagles.size()));
    int built = 0;
    for (int h = 0; h < 7; ++h) {
      reached[h].states |= 1 << game.holes[h].state;
      reached[h].most = std::max(reached[h].most, static_cast<int>(game.holes[h].count));
      if (game.holes[h].state == HoleState::kBuilt && game.holes[h].count >= game.run.holes_capacity) {
        reached[h].full_at = std::max(reached[h].full_at, static_cast<int>(game.run.holes_capacity));
      }
      built += game.holes[h].state == HoleState::kBuilt ? 1 : 0;
    }
    most_built = std::max(most_built, built);
    // The menu starts a new game a while after the end, and after a crowd, which would otherwise
    // keep its full burrows for hundreds of thousands of frames: the games that end are soaked too.
    if ((game.game_over && ++over_frames > 100) || frame % 5000 == 2999) {
      over_frames = 0;
      ++games;
      NewGame();
      game.holes[3].count = 2 + rand() % 8;  // a richer start, so that more happens
    }
  }
  // The bot really played: rabbits went out and eagles came, crowds of them, and burrows filled to
  // the top of the roomiest holes.
  EXPECT_GE(most_rabbits, 30);
  EXPECT_GE(most_eagles, 3);
  int full_holes = 0;
  std::string holes_line;
  for (int h = 0; h < 7; ++h) {
    full_holes += reached[h].full_at >= 9 ? 1 : 0;
    holes_line += " " + std::to_string(h) + ":" + ((reached[h].states & 1) ? "e" : "") +
                  ((reached[h].states & 2) ? "c" : "") + ((reached[h].states & 4) ? "b" : "") + "/" +
                  std::to_string(reached[h].most) + (reached[h].full_at ? "/full@" + std::to_string(reached[h].full_at) : "");
  }
  EXPECT_GE(full_holes, 3) << holes_line;
  RecordProperty("games", games);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld frames in %.1f s (%.0f frames per second), %d games, up to %d game.rabbits and %d game.eagles at once\n",
              kFrames, seconds, static_cast<double>(kFrames) / seconds, games, most_rabbits, most_eagles);
  // Per hole: the states reached (e empty plot, c under construction, b built), the most rabbits
  // inside, and the largest capacity it was full at.
  std::printf("game.holes: up to %d built at once;%s; %d full at 9\n", most_built, holes_line.c_str(), full_holes);
  GLState::Viewport(0, 0, 512, 512);
  game.run.developer_mode = false;
}

}  // namespace
