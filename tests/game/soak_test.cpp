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
  int most_rabbits = 0, most_eagles = 0;
  for (long frame = 0; frame < kFrames; ++frame) {
    if (frame > 0 && frame % 100000 == 0) {
      std::printf("%ld frames, %d games\n", frame, games);
      std::fflush(stdout);
    }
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
    if (rand() % 4 == 0) input_record.touch_event = !input_record.touch_event;
    if (rand() % 30 == 0) Key("rgbw"[rand() % 4]);
    // Carrots now and then so that building, breeding and the shop's levels come into play.
    if (rand() % 200 == 0) game.n_carrots = rand() % 100;
    if (rand() % 500 == 0) game.skill.evasion = rand() % 3;
    if (rand() % 500 == 0) game.skill.speed = rand() % 3;
    if (rand() % 700 == 0) game.skill.build = rand() % 3;
    if (rand() % 700 == 0) game.skill.progeny = rand() % 3;
    if (rand() % 400 == 0) game.n_predator += 1;
    if (rand() % 1500 == 0) game.run.developer_mode = !game.run.developer_mode;  // harvests come faster than the bot could bring them
    const float dt = static_cast<float>(rand() % 101) / 1000.0f;
    Frame(dt);
    const std::string broken = CheckWorld();
    ASSERT_EQ(broken, "") << "frame " << frame << " of game " << games;
    most_rabbits = std::max(most_rabbits, static_cast<int>(game.rabbits.size()));
    most_eagles = std::max(most_eagles, static_cast<int>(game.eagles.size()));
    // The menu starts a new game a while after the end.
    if (game.game_over && ++over_frames > 100) {
      over_frames = 0;
      ++games;
      NewGame();
      game.holes[3].count = 2 + rand() % 8;  // a richer start, so that more happens
    }
  }
  // The bot really played: rabbits went out and eagles came.
  EXPECT_GE(most_rabbits, 3);
  EXPECT_GE(most_eagles, 3);
  RecordProperty("games", games);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld frames in %.1f s (%.0f frames per second), %d games, up to %d rabbits and %d eagles at once\n",
              kFrames, seconds, static_cast<double>(kFrames) / seconds, games, most_rabbits, most_eagles);
  GLState::Viewport(0, 0, 512, 512);
  game.run.developer_mode = false;
}

}  // namespace
