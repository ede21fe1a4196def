// Eagles through the frame pass: waiting, choosing, bait protection, evasion, catching, carrying.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <cmath>
#include <iterator>
#include <vector>

#include "game/holes.h"
#include "assets/texture_tables.h"
#include "assets/textures.h"
#include "game/world.h"
#include "game_fixture.h"
#include "support/gl_context.h"
#include "support/skill_rows.h"
#include "support/test_textures.h"

namespace {

bool Ignores(const Eagle& e, const Rabbit& r) {
  return std::find(e.ignored.begin(), e.ignored.end(), r.serial) != e.ignored.end();
}

bool Finite(const vector3f& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class EagleTest : public GameTest {
 protected:
  // A level the skill table doesn't know leaves evasion_chance as set here.
  void ForceEvasion(int percent) {
    Level("evasion") = 9;
    game.run.evasion_chance = percent;
  }
};

TEST_F(EagleTest, NewEagleStaysStillAndUnseenThroughItsDelay) {
  game.n_predator = 1;
  Frame();
  ASSERT_EQ(game.eagles.size(), 1u);
  Eagle& e = game.eagles.front();
  EXPECT_GE(e.delay, 1.0f);
  EXPECT_LE(e.delay, 6.0f);
  EXPECT_EQ(e.position.y, 450.0f);
  EXPECT_EQ(e.position.x, e.heading_left ? 557.0f : -45.0f);
  // Bring it over the field so that its picture would show, with a rabbit right below it.
  e.position = vector3f(256, 380, 0);
  Rabbit& r = AddStandingRabbit(256, false);
  const float delay = e.delay;
  float waited = 0;
  while (waited + 0.05f < delay - 0.05f) {
    Frame(0.05f);
    waited += 0.05f;
    ASSERT_EQ(e.position, vector3f(256, 380, 0)) << "after " << waited << " s";
    ASSERT_EQ(e.target, kNoRabbit);
    TestPixel p = ReadTestPixel(256, 380);
    ASSERT_EQ(p.r, 0) << "the waiting eagle was drawn after " << waited << " s";
  }
  Frames(4, 0.05f);  // the delay runs out (at most 0.1 s was left)
  EXPECT_NE(e.position, vector3f(256, 380, 0));
  TestPixel p = ReadTestPixel(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(RabbitWithSerial(e.target), &r);
}

TEST_F(EagleTest, EvadedRabbitIsLeftAloneUntilTheEagleTurns) {
  ForceEvasion(100);
  Rabbit& r = AddStandingRabbit(256, false);
  Eagle& e = AddEagle(200, 450, false);
  int phase = 0;  // 0 before the first dive, 1 diving, 2 escaped, 3 turned, 4 chosen again
  for (int i = 0; i < 2000 && phase < 4; ++i) {
    Frame(0.05f);
    if (phase == 0 && RabbitWithSerial(e.target) == &r) phase = 1;
    if (phase == 1 && !RabbitWithSerial(e.target)) {
      ASSERT_TRUE(Ignores(e, r));
      phase = 2;
    }
    if (phase == 2) {
      ASSERT_EQ(e.target, kNoRabbit) << "attacked again before turning, at x " << e.position.x;
      if (e.heading_left) {
        EXPECT_GT(e.position.x, 482.0f);
        EXPECT_TRUE(e.ignored.empty());
        phase = 3;
      }
    }
    if (phase == 3 && RabbitWithSerial(e.target) == &r) phase = 4;
  }
  EXPECT_EQ(phase, 4);
  EXPECT_EQ(Plays("eagle.wav"), 2);
}

TEST_F(EagleTest, AnotherEagleMayAttackAnEscapedRabbitAtOnce) {
  ForceEvasion(100);
  Rabbit& r = AddStandingRabbit(256, false);
  Eagle& a = AddEagle(256, 230, false);
  Frame();
  ASSERT_TRUE(Ignores(a, r));
  Eagle& b = AddEagle(256, 450, false);
  Frame();
  EXPECT_EQ(a.target, kNoRabbit);
  EXPECT_EQ(RabbitWithSerial(b.target), &r);
}

struct BaitCase {
  float distance;     // from the bait, in x
  bool chosen_bait;   // the rabbit under the eagle is itself a bait
  bool bait_taken;    // the protecting bait is already caught
  bool chosen;
};

void PrintTo(const BaitCase& c, std::ostream* os) {
  *os << c.distance << (c.chosen_bait ? " bait" : "") << (c.bait_taken ? " taken" : "");
}

class BaitProtection : public EagleTest, public ::testing::WithParamInterface<BaitCase> {};

TEST_P(BaitProtection, DecidesWhetherTheRabbitBelowIsChosen) {
  const BaitCase c = GetParam();
  Rabbit& bait = AddStandingRabbit(150, true);
  bait.taken = c.bait_taken;
  Rabbit& r = AddStandingRabbit(150 + c.distance, c.chosen_bait);
  Eagle& e = AddEagle(150 + c.distance, 450, false);
  Frame(0.001f);
  EXPECT_EQ(RabbitWithSerial(e.target), c.chosen ? &r : nullptr);
  // The cry comes with the choice, and only then.
  ASSERT_EQ(recorded_plays.size(), c.chosen ? 1u : 0u);
  if (c.chosen) {
    EXPECT_EQ(recorded_plays[0].file, "eagle.wav");
    EXPECT_EQ(recorded_plays[0].slot, 6);
    EXPECT_EQ(recorded_plays[0].gain, 1.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, BaitProtection,
                         ::testing::Values(BaitCase{99, false, false, false},
                                           BaitCase{100, false, false, true},
                                           BaitCase{50, true, false, true},
                                           BaitCase{50, false, true, true}));

TEST_F(EagleTest, ProtectedFirstRabbitInRangeShieldsASecondOneThatFrame) {
  AddStandingRabbit(150, true);
  AddStandingRabbit(240, false);                 // 90 from the bait: protected
  Rabbit& far = AddStandingRabbit(260, false);   // 110 from the bait: fair game
  Eagle& e = AddEagle(250, 450, false);
  Frame(0.001f);
  EXPECT_EQ(e.target, kNoRabbit);
  // With the unprotected rabbit first in the list it is chosen.
  game.rabbits.splice(game.rabbits.begin(), game.rabbits, std::prev(game.rabbits.end()));
  Frame(0.001f);
  EXPECT_EQ(RabbitWithSerial(e.target), &far);
}

struct EvasionCase {
  int level;
  int dives;
  int min_escapes, max_escapes;
};

void PrintTo(const EvasionCase& c, std::ostream* os) { *os << "level " << c.level; }

class EvasionOdds : public EagleTest, public ::testing::WithParamInterface<EvasionCase> {};

TEST_P(EvasionOdds, EscapesFollowTheSkill) {
  const EvasionCase c = GetParam();
  Level("evasion") = c.level;
  int escapes = 0;
  for (int i = 0; i < c.dives; ++i) {
    game.eagles.clear();
    game.rabbits.clear();
    Rabbit& r = AddStandingRabbit(256, false);
    Eagle& e = AddEagle(256, 230, false);
    Frame();
    ASSERT_NE(r.taken, Ignores(e, r)) << "dive " << i << " ended neither way";
    escapes += r.taken ? 0 : 1;
  }
  EXPECT_GE(escapes, c.min_escapes);
  EXPECT_LE(escapes, c.max_escapes);
}

INSTANTIATE_TEST_SUITE_P(Levels, EvasionOdds,
                         ::testing::Values(EvasionCase{2, 300, 110, 190}, EvasionCase{1, 300, 40, 110},
                                           EvasionCase{0, 100, 0, 0}));

// The patrol quickens as the score grows, up to a top speed it keeps from some score on.
TEST_F(EagleTest, PatrolQuickensWithTheScoreUpToATopSpeed) {
  game.run.user_record = 1000;
  auto ground_in_a_tenth = [this](std::int32_t score) {
    game.user_score = score;
    game.eagles.clear();
    Eagle& e = AddEagle(256, 450, false);
    Frame(0.0f);  // the frame the score sets the pace in
    Frame(0.1f);
    return e.position.x - 256.0f;
  };
  const float at_0 = ground_in_a_tenth(0), at_50 = ground_in_a_tenth(50), at_100 = ground_in_a_tenth(100),
              at_150 = ground_in_a_tenth(150), at_1000 = ground_in_a_tenth(1000);
  EXPECT_GT(at_0, 0.0f);
  EXPECT_GT(at_50, at_0);
  EXPECT_GT(at_100, at_50);
  EXPECT_EQ(at_150, at_100) << "faster past the top speed";
  EXPECT_EQ(at_1000, at_100) << "faster past the top speed";
}

TEST_F(EagleTest, DivesAtTenTimesTheCruisingSpeed) {
  Rabbit& r = AddStandingRabbit(256, false);
  Eagle& e = AddEagle(256, 450, false);
  Frame(0.1f);  // patrol step of 3 units, the rabbit is chosen, then a dive step of 30
  ASSERT_EQ(RabbitWithSerial(e.target), &r);
  const vector3f from(259, 450, 0);
  vector3f step = e.position - from;
  EXPECT_NEAR(step.length(), 30.0f, 0.01f);
  vector3f to_rabbit = r.position - from;
  to_rabbit.normalize();
  EXPECT_NEAR(step.x / 30.0f, to_rabbit.x, 1e-4);
  EXPECT_NEAR(step.y / 30.0f, to_rabbit.y, 1e-4);
  EXPECT_TRUE(e.heading_left);
}

// A long frame's dive step (30 units at 0.1 s and cruising speed 30) ends on the rabbit while the
// eagle is still out of catching range; within range the catch is decided in this frame and the
// whole step is taken, past the rabbit.
TEST_F(EagleTest, LongFrameDiveStopsOnTheRabbitOnlyOutOfCatchingRange) {
  struct Case {
    float above;  // the eagle's height over the rabbit before the frame
    float after;  // ... and after it
    bool caught;  // in this frame
  };
  ForceEvasion(0);
  for (Case c : {Case{25.0f, 0.0f, false}, Case{19.0f, -11.0f, true}, Case{15.0f, -15.0f, true}}) {
    SCOPED_TRACE(c.above);
    game.rabbits.clear();
    game.eagles.clear();
    Rabbit& r = AddStandingRabbit(256, false);
    Eagle& e = AddEagle(256, r.position.y + c.above, false);
    e.target = r.serial;
    Frame(0.1f);
    EXPECT_EQ(r.taken, c.caught);
    EXPECT_NEAR(e.position.y - r.position.y, c.after, 1e-3f);
    EXPECT_NEAR(e.position.x, 256.0f, 1e-3f);
  }
}

// The eagle's pictures face right: heading left the picture is drawn as it is, heading right
// mirrored (here each wing frame is red on its left and blue on its right).
TEST_F(EagleTest, SpriteIsMirroredWhenHeadingRight) {
  const unsigned int red_blue = MakeTestTexture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  unsigned int before[30];
  std::copy(std::begin(eagle_fly), std::end(eagle_fly), before);
  for (unsigned int& t : eagle_fly) t = red_blue;
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "heading left" : "heading right");
    game.eagles.clear();
    AddEagle(256, 400, left);
    Frame();
    const TestPixel west = ReadTestPixel(236, 400), east = ReadTestPixel(276, 400);
    EXPECT_EQ(west.r, left ? 255 : 0);
    EXPECT_EQ(west.b, left ? 0 : 255);
    EXPECT_EQ(east.r, left ? 0 : 255);
    EXPECT_EQ(east.b, left ? 255 : 0);
  }
  std::copy(std::begin(before), std::end(before), eagle_fly);
}

// A wing frame that is mostly clear, as the real ones are, comes out the same through the frame
// pass whether the pack uploaded it (only its visible part is drawn) or not (the whole quad):
// clear margins of different widths, magenta under alpha 0, inside opaque and half-clear texels.
TEST_F(EagleTest, MostlyClearWingFrameDrawsTheSamePixelsAsTheWholeQuad) {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 2 && x < 13 && y >= 9 && y < 27;
      rgba.insert(rgba.end(), {static_cast<unsigned char>(inside ? 20 * x : 255), static_cast<unsigned char>(inside ? 9 * y : 0),
                               255, static_cast<unsigned char>(!inside ? 0 : x == 2 || y == 26 ? 100 : 255)});
    }
  }
  TextureInfo info;
  info.width = 20;
  info.height = 30;
  unsigned int uploaded = 0;
  ASSERT_TRUE(UploadTexture(&uploaded, info, rgba.data()));
  TexelBox box;
  ASSERT_TRUE(VisibleTexelBox(uploaded, &box));
  ASSERT_EQ(box.x1 - box.x0, 11);
  const unsigned int whole = MakeTestTexture(20, 30, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);  // as the upload sets it
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  unsigned int before[30];
  std::copy(std::begin(eagle_fly), std::end(eagle_fly), before);
  const auto draw = [&](unsigned int picture, bool left) {
    for (unsigned int& t : eagle_fly) t = picture;
    game.eagles.clear();
    AddEagle(231.37f, 380.61f, left).anim_phase = 4.0f;
    Frame(0.001f);
    std::vector<unsigned char> pixels(512 * 512 * 4);
    glReadPixels(0, 0, 512, 512, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "heading left" : "heading right");
    const std::vector<unsigned char> bare = draw(0, left), full = draw(whole, left), trimmed = draw(uploaded, left);
    EXPECT_NE(full, bare) << "the eagle did not show";
    EXPECT_TRUE(full == trimmed) << "the visible part alone drew other pixels";
  }
  std::copy(std::begin(before), std::end(before), eagle_fly);
  glDeleteTextures(1, &whole);  // the uploaded one is kept: its name could come again for a picture of its size
}

// The wings beat at 30 pictures a second, the phase running from 0 to 29 and wrapping by 29.
TEST_F(EagleTest, WingsBeatAtThirtyPicturesASecond) {
  unsigned int before[30];
  std::copy(std::begin(eagle_fly), std::end(eagle_fly), before);
  for (int f = 0; f < 30; ++f) eagle_fly[f] = SolidTestTexture(static_cast<unsigned char>(8 * f + 4), 0, 0);
  Eagle& e = AddEagle(256, 400, true);
  e.anim_phase = 0.0f;
  struct Step {
    float dt;
    int picture;
  };
  // 3, 9, 28.5, then 31.5 - 29 = 2.5, then 5.5.
  for (Step s : {Step{0.1f, 3}, Step{0.2f, 9}, Step{0.65f, 28}, Step{0.1f, 2}, Step{0.1f, 5}}) {
    Frame(s.dt);
    EXPECT_EQ(ReadTestPixel(256, 400).r, 8 * s.picture + 4) << "phase " << e.anim_phase;
  }
  std::copy(std::begin(before), std::end(before), eagle_fly);
}

struct OnTargetCase {
  int evasion;
  bool caught;
};

void PrintTo(const OnTargetCase& c, std::ostream* os) { *os << "evasion " << c.evasion; }

class DiveOnTarget : public EagleTest, public ::testing::WithParamInterface<OnTargetCase> {};

TEST_P(DiveOnTarget, KeepsAFinitePositionAndDecidesTheCatch) {
  ForceEvasion(GetParam().evasion);
  Rabbit& r = AddStandingRabbit(256, false);
  Eagle& e = AddEagle(256, 214, false);
  e.target = r.serial;
  Frame(0.1f);
  EXPECT_TRUE(Finite(e.position));
  EXPECT_EQ(r.taken, GetParam().caught);
  EXPECT_EQ(Ignores(e, r), !GetParam().caught);
}

INSTANTIATE_TEST_SUITE_P(Evasion, DiveOnTarget,
                         ::testing::Values(OnTargetCase{0, true}, OnTargetCase{100, false}));

TEST_F(EagleTest, CarriesItsCatchOffTheScreenAndComesBack) {
  Rabbit& r = AddStandingRabbit(256, false);
  Eagle& e = AddEagle(256, 230, false);
  Frame();
  ASSERT_TRUE(r.taken);
  const vector3f before = e.position;
  Frame(0.1f);
  vector3f moved = e.position - before;
  const float s = e.heading_left ? -1.0f : 1.0f;
  EXPECT_NEAR(moved.length(), 8.0f, 1e-3);
  EXPECT_NEAR(moved.x, s * 8.0f / std::sqrt(5.0f), 1e-3);
  EXPECT_NEAR(r.position.x, e.position.x - s * 7.0f, 1e-3);
  EXPECT_NEAR(r.position.y, e.position.y + 1.0f, 1e-3);
  EXPECT_EQ(r.direction.x, s);
  e.ignored.push_back(r.serial + 1);  // a rabbit that escaped it earlier in this pass
  int frames = 0;
  while (!r.done && frames < 100) {
    Frame(0.1f);
    ++frames;
  }
  ASSERT_TRUE(r.done);
  EXPECT_EQ(e.target, kNoRabbit);
  EXPECT_GT(e.delay, 0.0f);
  EXPECT_EQ(e.position.y, 450.0f);
  EXPECT_TRUE(e.ignored.empty()) << "it comes back having forgotten every escape";
  Frame();
  EXPECT_TRUE(game.rabbits.empty());
}

TEST_F(EagleTest, ClimbsBackToCruisingHeightAtPatrolSpeed) {
  Eagle& e = AddEagle(100, 300, false);
  Frame(0.1f);
  EXPECT_NEAR(e.position.x, 103.0f, 1e-4);
  EXPECT_NEAR(e.position.y, 303.0f, 1e-4);
  int frames = 1;
  while (e.position.y < 450.0f && frames < 100) {
    Frame(0.1f);
    ++frames;
  }
  EXPECT_NEAR(frames, 50, 1) << "150 units at 30 units per second";
  EXPECT_LT(e.position.y, 450.0f + 3.01f) << "at most one step past the cruising height";
  Frame(0.1f);
  EXPECT_EQ(e.position.y, 450.0f);
}

TEST_F(EagleTest, TwoEaglesNeverShareATarget) {
  ForceEvasion(50);
  Rabbit& r = AddStandingRabbit(256, false);
  Eagle& a = AddEagle(250, 450, false);
  Eagle& b = AddEagle(250, 450, false);
  Frame(0.001f);
  EXPECT_EQ(RabbitWithSerial(a.target), &r);
  EXPECT_EQ(b.target, kNoRabbit);
  for (int i = 0; i < 400 && !r.taken; ++i) {
    Frame(0.02f);
    ASSERT_FALSE(RabbitWithSerial(a.target) && RabbitWithSerial(a.target) == RabbitWithSerial(b.target)) << "frame " << i;
  }
}

struct CatchCase {
  bool at_plot;  // caught while waiting at the plot rather than on the way
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << (c.at_plot ? "at plot" : "on the way"); }

class CaughtBuilder : public EagleTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CaughtBuilder, TurnsThePlotBackToEmptyAndKeepsThePrice) {
  ForceEvasion(0);
  game.n_carrots = 20;
  Key('g');
  Frame();
  ASSERT_EQ(game.run.mode, ToolMode::kBuild);
  Click(static_cast<int>(HoleButtonX(4)), 100);
  ASSERT_EQ(game.rabbits.size(), 1u);
  Rabbit& builder = game.rabbits.front();
  ASSERT_EQ(HoleAt(builder.home), &game.holes[4]);
  ASSERT_EQ(game.holes[4].state, HoleState::kUnderConstruction);
  ASSERT_EQ(game.n_carrots, 8);
  if (GetParam().at_plot) {
    for (int i = 0; i < 400 && game.holes[4].progress <= 0; ++i) Frame(0.05f);
    ASSERT_GT(game.holes[4].progress, 0.0f);
  }
  AddEagle(builder.position.x, 230, false);
  Frame();
  ASSERT_TRUE(builder.taken);
  EXPECT_EQ(game.holes[4].state, HoleState::kEmptyPlot);
  EXPECT_EQ(game.holes[4].progress, 0.0f);
  EXPECT_EQ(builder.home, kNoHole);
  EXPECT_EQ(game.n_carrots, 8);
  // The plot is paid again at the price of the moment.
  game.n_carrots = 20;
  Key('g');
  Frame();
  Click(static_cast<int>(HoleButtonX(4)), 100);
  EXPECT_EQ(game.holes[4].state, HoleState::kUnderConstruction);
  EXPECT_EQ(game.n_carrots, 4);
  EXPECT_EQ(game.hole_price, 21);
}

INSTANTIATE_TEST_SUITE_P(Where, CaughtBuilder, ::testing::Values(CatchCase{false}, CatchCase{true}));

TEST_F(EagleTest, CaughtForagerLosesItsCarrotForGood) {
  ForceEvasion(0);
  Click(static_cast<int>(CarrotX(5)), 210);
  ASSERT_EQ(game.rabbits.size(), 1u);
  Rabbit& forager = game.rabbits.front();
  Carrot* carrot = &game.carrots[5];
  ASSERT_EQ(CarrotAt(forager.carrot), carrot);
  for (int i = 0; i < 200 && !forager.returning; ++i) Frame(0.05f);
  ASSERT_TRUE(carrot->collected);
  EXPECT_EQ(game.user_score, 1);
  AddEagle(forager.position.x, 230, false);
  Frame();
  ASSERT_TRUE(forager.taken);
  EXPECT_EQ(forager.carrot, kNoCarrot);
  for (int i = 0; i < 100 && !game.rabbits.empty(); ++i) Frame(0.1f);
  EXPECT_TRUE(game.rabbits.empty());
  EXPECT_TRUE(carrot->collected);
  EXPECT_FALSE(carrot->respawn_pending);
  EXPECT_EQ(game.holes[3].count, 1);
  EXPECT_EQ(Plays("swoosh.wav"), 0);
  EXPECT_EQ(game.n_carrots, 0);
}

TEST_F(EagleTest, ForagerCaughtOnTheWayOutFreesItsCarrot) {
  ForceEvasion(0);
  Click(static_cast<int>(CarrotX(7)), 210);
  ASSERT_EQ(game.rabbits.size(), 1u);
  Rabbit& forager = game.rabbits.front();
  Frames(10, 0.05f);
  ASSERT_FALSE(forager.returning);
  AddEagle(forager.position.x, 230, false);
  Frame();
  ASSERT_TRUE(forager.taken);
  EXPECT_FALSE(game.carrots[7].collected);
  // Another rabbit may now be sent to it.
  Click(static_cast<int>(CarrotX(7)), 210);
  ASSERT_EQ(game.rabbits.size(), 2u);
  EXPECT_EQ(CarrotAt(game.rabbits.back().carrot), &game.carrots[7]);
}

TEST_F(EagleTest, ARabbitThatLeftTheGameIsForgottenEvenAtTheSameAddress) {
  ForceEvasion(100);
  Rabbit* first = &AddStandingRabbit(256, false);
  Eagle& e = AddEagle(256, 230, false);
  Frame();
  ASSERT_TRUE(Ignores(e, *first));
  first->done = true;
  Frame();
  ASSERT_TRUE(game.rabbits.empty());
  // A new rabbit right below the eagle, in the same pass; the allocator may well hand it the
  // memory of the one that left.
  ForceEvasion(0);
  Rabbit& second = AddStandingRabbit(e.position.x, false);
  Frame(0.001f);
  EXPECT_EQ(RabbitWithSerial(e.target), &second) << "same address as the first: " << (&second == first);
}

TEST_F(EagleTest, ATargetThatLeavesTheGameIsDroppedBeforeItIsRemoved) {
  Rabbit* first = &AddStandingRabbit(256, false);
  Eagle& e = AddEagle(256, 450, false);
  Frame(0.001f);
  ASSERT_EQ(RabbitWithSerial(e.target), first);
  first->done = true;  // e.g. it went home this frame
  Frame(0.001f);
  EXPECT_TRUE(game.rabbits.empty());
  EXPECT_EQ(e.target, kNoRabbit);
  Rabbit& second = AddStandingRabbit(256, false);
  second.position.x = 100;  // out of reach: nothing may carry or chase it
  Frames(5, 0.05f);
  EXPECT_FALSE(second.taken);
  EXPECT_EQ(e.target, kNoRabbit);
}

}  // namespace
