// Tests of game/save_format: a game written and read back whole, and every kind of refused save.
#include "game/save_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "assets/little_endian.h"
#include "math/crc32.h"
#include "support/skill_rows.h"
#include "support/test_paths.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A game with something in every list and every kind of reference: a forager, a builder, a bait
// and a caught rabbit, an eagle diving with rabbits it let go, a burst with carrots in flight.
void FillGame(GameState& s) {
  // Starts from a default game, so nothing the caller had in s survives and repeated calls don't
  // pile up carrots, rabbits or eagles.
  s = GameState();
  for (int i = 0; i < 10; ++i) s.carrots.push_back(Carrot());
  for (int i = 0; i < kHoleCount; ++i) s.holes[i].button_id = hole_button_ids[i];
  s.holes[3].state = HoleState::kBuilt;
  s.holes[3].count = 2;
  // Hole 5 is the one the second rabbit below names as its home, which makes that rabbit the
  // builder; hole 3 is the home of the other three and is also the selected hole.
  s.holes[5].state = HoleState::kUnderConstruction;
  s.holes[5].progress = 37.5f;
  s.selection = 3;
  s.n_carrots = 17;
  s.user_score = 9;
  s.n_predator = 2;
  s.hole_price = 16;
  LevelIn(s, "speed") = 1;
  LevelIn(s, "eval") = 2;
  s.run.mode = ToolMode::kSacrifice;
  // The serial counter and the random state are looked for again by value after a read, in
  // ReadingLeavesTheGameBeingPlayedAsItWas, so change them in both places.
  s.run.next_rabbit_serial = 41;
  s.run.random.state = 0xC0FFEE11u;
  s.run.show_hints[0] = true;
  s.run.show_hint = true;
  s.run.hint_id = 1;
  s.run.hint_tl = 0.25f;
  s.run.go_tl = 1.5f;
  s.run.game_tl = 1.0f;
  s.run.plots_signal.phase = 12.0f;
  // Carrot 4 is collected because the first rabbit below carries it. Carrot 7 has no carrier and
  // is waiting to regrow, so both ways a carrot can be absent from the field are in the save.
  s.carrots[4].collected = true;
  s.carrots[7].respawn_pending = true;
  s.carrots[7].regrow_time = 3.5f;

  // One row for each role, in order: forager, builder, bait, caught. The order matters: the eagle
  // below targets the last rabbit, the caught one, and other tests expect the first to carry
  // carrot 4 and live in hole 3.
  const struct {
    std::int32_t carrot, home;
    bool bait, taken, returning;
  } kRabbits[] = {
      {4, 3, false, false, true},
      {kNoCarrot, 5, false, false, false},
      {kNoCarrot, 3, true, false, false},
      {kNoCarrot, 3, false, true, false},
  };
  float x = 100.0f;
  for (const auto& k : kRabbits) {
    Rabbit r;
    r.position = vector3f(x, 214.0f, 0.0f);
    r.direction = vector3f(-1.0f, 0.0f, 0.0f);
    r.destination = vector3f(x + 40.0f, 256.0f, 0.0f);
    r.carrot = k.carrot;
    r.home = k.home;
    r.bait = k.bait;
    r.taken = k.taken;
    r.returning = k.returning;
    r.run_phase = 2.5f;
    s.rabbits.push_back(r);
    x += 50.0f;
  }
  s.eagles.push_back(Eagle());
  s.eagles.push_back(Eagle());
  // Bound after both eagles are in, so no later growth of the list can leave the reference
  // dangling.
  Eagle& diving = s.eagles.back();
  // An eagle names its rabbit by serial, not by place in the list, so this has to come after the
  // rabbits are added.
  diving.target = s.rabbits.back().serial;
  diving.ignored = {7, 9, 11};
  diving.position = vector3f(250.0f, 300.0f, 0.0f);
  diving.delay = 0.0f;

  SpawnCarrotFX burst(vector3f(60.0f, 220.0f, 0.0f));
  burst.spawn_timer = 0.07f;
  // Two flying carrots stay within the bound of three that a burst may hold; one is alive and one
  // is not, so both values of the flag are written and read.
  burst.particles.resize(2);
  burst.particles.front().position = vector3f(58.0f, 120.0f, 0.0f);
  burst.particles.back().alive = false;
  s.spawn_carrots_fx.push_back(burst);
}

// The bytes with the checksum made right again for what they now hold.
void Reseal(Bytes& b) {
  // The length at offset 8 and the checksum at offset 12 both describe the bytes after the header.
  // Neither covers the header itself, so the two lines could run in either order, and a changed
  // version number doesn't upset the checksum.
  PutLE32(b.data() + 8, static_cast<std::uint32_t>(b.size() - kSaveHeaderSize));
  PutLE32(b.data() + 12, Crc32(b.data() + kSaveHeaderSize, b.size() - kSaveHeaderSize));
}

// Where the games of two saves first differ: the start of a field whose small value was changed
// (the low byte of a little-endian number comes first).
std::size_t FirstDifference(const Bytes& a, const Bytes& b) {
  // Starts past the header, whose checksum differs as soon as the game does. Selection 3 changed
  // to 4 is 03 00 00 00 against 04 00 00 00, so the field's first byte is found; 3 changed to 259
  // would differ in the second byte and give a place one too far.
  std::size_t i = kSaveHeaderSize;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // With no difference found, this is the length of the shorter save, which is past its end; the
  // caller has to check before writing there.
  return i;
}

// Expects ReadSave to turn the bytes down with a reason that contains expected_why; a part of the
// message is enough. Failures are recorded without stopping, so callers may ignore the result and
// go on to their next case.
bool Refused(const Bytes& b, const std::string& expected_why) {
  GameState out;
  // The target is a full game rather than an empty one, so a reader that cleared or half filled it
  // before finding the fault would be caught by the comparison below.
  FillGame(out);
  const Bytes before = WriteSave(out);
  std::string why;
  const bool read = ReadSave(b.data(), b.size(), &out, &why);
  EXPECT_FALSE(read) << "accepted, expected: " << expected_why;
  EXPECT_NE(why.find(expected_why), std::string::npos) << "said: " << why;
  // Games are compared through their saved bytes, so a change to something the save leaves out,
  // such as the record, would not show here.
  EXPECT_EQ(WriteSave(out), before) << "a refused save changed the game";
  return !read;
}

// A new fixture object is made for each test, so state is always the freshly filled game and a
// test may change it freely.
class SaveFormat : public ::testing::Test {
 protected:
  void SetUp() override { FillGame(state); }
  GameState state;
};

TEST_F(SaveFormat, AGameReadBackWritesTheSameBytes) {
  const Bytes bytes = WriteSave(state);
  GameState back;
  // Set before the read because the byte comparison can't notice it: the record is not in the
  // save, and ReadSave must leave the value it finds.
  back.run.user_record = 321;
  std::string why;
  ASSERT_TRUE(ReadSave(bytes.data(), bytes.size(), &back, &why)) << why;
  EXPECT_EQ(WriteSave(back), bytes);

  EXPECT_EQ(back.run.user_record, 321) << "the record is dat.bin's, not the save's";
  EXPECT_EQ(back.selection, 3);
  ASSERT_EQ(back.rabbits.size(), 4u);
  EXPECT_EQ(back.rabbits.front().carrot, 4);
  EXPECT_EQ(back.rabbits.front().home, 3);
  // Holds if the rabbits come back with their saved serials; newly numbered ones would leave the
  // eagle diving at a rabbit that doesn't exist.
  EXPECT_EQ(back.eagles.back().target, back.rabbits.back().serial);
  EXPECT_EQ(back.eagles.back().ignored, (std::vector<std::uint32_t>{7, 9, 11}));
  for (int i = 0; i < kHoleCount; ++i) EXPECT_EQ(back.holes[i].button_id, hole_button_ids[i]);
  EXPECT_EQ(back.spawn_carrots_fx.front().particles.size(), 2u);
  EXPECT_FALSE(back.spawn_carrots_fx.front().particles.back().alive);
}

// Saves an earlier build wrote (of the fixture's game, two sets of skill levels between them, so
// that no two skills swapped in the file read the same): each reads with every skill at its level
// and writes back byte for byte.
TEST(SaveFormatFiles, SavesOfAnEarlierBuildReadAndWriteBackByteForByte) {
  // The digits in a file's name are its levels in column order: 12021 is speed 1, build 2, evasion
  // 0, progeny 2, eval 1. In that file alone speed and eval are both 1, but the second has them as
  // 2 and 0, so a swap shows in one of the two.
  const struct {
    const char* file;
    std::int32_t speed, build, evasion, progeny, eval;
  } kSaves[] = {{"levels_12021.bin", 1, 2, 0, 2, 1}, {"levels_20110.bin", 2, 0, 1, 1, 0}};
  for (const auto& c : kSaves) {
    SCOPED_TRACE(c.file);
    const std::string file = ReadTestFile(SourceDir() + "/tests/game/saves/" + c.file);
    ASSERT_FALSE(file.empty());
    const Bytes bytes(file.begin(), file.end());
    GameState back;
    std::string why;
    ASSERT_TRUE(ReadSave(bytes.data(), bytes.size(), &back, &why)) << why;
    EXPECT_EQ(LevelIn(back, "speed"), c.speed);
    EXPECT_EQ(LevelIn(back, "build"), c.build);
    EXPECT_EQ(LevelIn(back, "evasion"), c.evasion);
    EXPECT_EQ(LevelIn(back, "progeny"), c.progeny);
    EXPECT_EQ(LevelIn(back, "eval"), c.eval);
    EXPECT_EQ(back.n_carrots, 17);
    // Stored files pin the format itself. If writer and reader changed the order of fields
    // together, a round trip in memory would still pass, but this would fail.
    EXPECT_EQ(WriteSave(back), bytes);
  }
}

TEST_F(SaveFormat, ReadingLeavesTheGameBeingPlayedAsItWas) {
  const Bytes bytes = WriteSave(state);
  // Noted after SetUp, since filling the fixture makes rabbits and eagles of its own; what is
  // compared below is the effect of the read.
  const std::uint32_t serial = game.run.next_rabbit_serial;
  const std::uint32_t random = game.run.random.state;
  GameState back;
  std::string why;
  ASSERT_TRUE(ReadSave(bytes.data(), bytes.size(), &back, &why)) << why;
  EXPECT_EQ(game.run.next_rabbit_serial, serial) << "making the rabbits counted them in the game";
  EXPECT_EQ(game.run.random.state, random) << "making the entities drew from the game's stream";
  EXPECT_EQ(back.run.next_rabbit_serial, 41u);
  EXPECT_EQ(back.run.random.state, 0xC0FFEE11u);
}

TEST_F(SaveFormat, HeaderFaultsAreRefused) {
  const Bytes good = WriteSave(state);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* why;
  };
  // The cases follow the checks inwards. A save cut by one byte has both a wrong length and a
  // wrong checksum, and the length is what must be reported. The last two are resealed, so they
  // pass both checks and the fault has to be found while reading the game itself.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "is 0 bytes, shorter than its header"},
      {"header cut", [](Bytes& b) { b.resize(kSaveHeaderSize - 1); }, "shorter than its header"},
      {"another kind of file", [](Bytes& b) { b[0] = 'X'; }, "is not a saved game"},
      {"another version", [](Bytes& b) { PutLE32(b.data() + 4, 7); }, "is version 7; the game reads version 1"},
      {"cut short", [](Bytes& b) { b.pop_back(); }, "cut short or added to"},
      {"added to", [](Bytes& b) { b.push_back(0); }, "cut short or added to"},
      {"a byte changed", [](Bytes& b) { b[b.size() / 2] ^= 0x10; }, "has a bad checksum"},
      {"a bad checksum", [](Bytes& b) { b[12] ^= 1; }, "has a bad checksum"},
      {"bytes after the game", [](Bytes& b) { b.push_back(0); Reseal(b); }, "1 bytes follow the game"},
      {"the game cut", [](Bytes& b) { b.resize(b.size() - 5); Reseal(b); }, "ends inside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    c.spoil(b);
    Refused(b, c.why);
  }
}

TEST_F(SaveFormat, ValuesNoGameReachesAreRefused) {
  // NaN needs a check of its own: it compares false with every number, so a test for being below
  // the minimum or above the maximum would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(GameState&)> spoil;
    const char* why;
  };
  // Each fault is made in the game before writing, so header and checksum are right and the
  // refusal must come from the value checks. Limits are passed by one where they can be: hole 3
  // gets a capacity of 3 plus 1, and the lists get 1024 plus 1.
  const Case cases[] = {
      {"hole state", [](GameState& s) { s.holes[2].state = 3; }, "hole 2: state 3 is out of range (0 to 2)"},
      {"negative hole state", [](GameState& s) { s.holes[0].state = -1; }, "hole 0: state -1 is out of range"},
      {"more rabbits than a hole holds", [](GameState& s) { s.holes[3].count = s.run.holes_capacity + 1; },
       "hole 3: rabbits inside 4 is out of range (0 to 3)"},
      {"a rabbit at no number", [nan](GameState& s) { s.rabbits.front().position.x = nan; },
       "rabbit 0: position is not a finite number"},
      {"an eagle at infinity", [inf](GameState& s) { s.eagles.back().position.y = -inf; },
       "eagle 1: position is not a finite number"},
      {"a flying carrot at infinity", [inf](GameState& s) { s.spawn_carrots_fx.front().particles.front().position.x = inf; },
       "burst 0: flying carrot is not a finite number"},
      {"a carrot's regrowth", [nan](GameState& s) { s.carrots[1].regrow_time = nan; },
       "carrot 1: regrowth is not a finite number"},
      {"too many rabbits", [](GameState& s) { s.rabbits.resize(kSaveMaxRabbits + 1, s.rabbits.front()); },
       "rabbit count 1025 is past its bound 1024"},
      {"too many eagles", [](GameState& s) { s.eagles.resize(kSaveMaxEagles + 1, s.eagles.front()); },
       "eagle count 1025 is past its bound 1024"},
      {"an eagle that let too many go", [](GameState& s) { s.eagles.front().ignored.assign(kSaveMaxIgnored + 1, 3); },
       "eagle 0: rabbits let go count 1025 is past its bound 1024"},
      {"a burst of too many carrots", [](GameState& s) { s.spawn_carrots_fx.front().particles.resize(4); },
       "burst 0: flying carrots count 4 is past its bound 3"},
      {"a field of nine", [](GameState& s) { s.carrots.pop_back(); }, "the field does not hold ten carrots"},
      {"a skill past its top", [](GameState& s) { LevelIn(s, "progeny") = 3; }, "progeny skill 3 is out of range"},
      {"an unknown tool", [](GameState& s) { s.run.mode = 9; }, "tool 9 is out of range"},
      {"an unknown hint", [](GameState& s) { s.run.hint_id = 5; }, "hint 5 is out of range"},
      {"a building that never ends", [](GameState& s) { s.run.building_delay = 1.0f; }, "building delay"},
      {"a negative score", [](GameState& s) { s.user_score = -4; }, "score -4 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled anew for each case, so an earlier fault can't be the one reported.
    GameState s;
    FillGame(s);
    c.spoil(s);
    Refused(WriteSave(s), c.why);
  }
}

// References and flags past their ranges, put in the bytes where a small change of the field
// shows it to be.
TEST_F(SaveFormat, IndexesOutOfRangeAndFlagsThatAreNeitherAreRefused) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> move;  // a small change of one field
    std::uint32_t value;                   // the value then put there
    int width;                             // its bytes
    const char* why;
  };
  // Each move goes to another legal value, and the illegal one is then written over it. The byte
  // route is needed for the flag, since a bool can't hold 2. 0xFFFFFFFE is -2 read as a signed
  // number, one below the -1 that is still accepted.
  const Case cases[] = {
      {"selection", [](GameState& s) { s.selection = 4; }, 7, 4, "selection 7 is out of range (-1 to 6)"},
      {"rabbit's carrot", [](GameState& s) { s.rabbits.front().carrot = 5; }, 10, 4,
       "rabbit 0: carrot 10 is out of range (-1 to 9)"},
      {"rabbit's home", [](GameState& s) { s.rabbits.front().home = 4; }, 0xFFFFFFFEu, 4,
       "rabbit 0: home -2 is out of range (-1 to 6)"},
      {"game over", [](GameState& s) { s.game_over = true; }, 2, 1, "game over is 2, not 0 or 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s;
    FillGame(s);
    // Both saves are written from the same s, so the moved field is the one difference between
    // their games.
    const Bytes good = WriteSave(s);
    c.move(s);
    Bytes b = WriteSave(s);
    const std::size_t at = FirstDifference(good, b);
    // If the move didn't reach the bytes, at would be the save's length and the write below would
    // run past the end.
    ASSERT_LT(at, b.size());
    if (c.width == 4) {
      PutLE32(b.data() + at, c.value);
    } else {
      b[at] = static_cast<unsigned char>(c.value);
    }
    // Without this the checksum would be refused first and the range checks never reached.
    Reseal(b);
    Refused(b, c.why);
  }
}

}  // namespace
