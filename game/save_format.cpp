// The saved game's bytes: one list of fields, walked by a writer and by a reader that checks each value.
#include "game/save_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "assets/little_endian.h"
#include "game/skill_table.h"
#include "math/crc32.h"

namespace {

const unsigned char kMagic[4] = {'T', 'R', 'B', 'G'};

// A save holds every skill's level, so a skill added to the table makes every save longer: its
// version goes up with it, and the saves of the version before are set aside as of another version.
constexpr int kSkillsInVersion1 = 5;
static_assert(kSaveVersion != 1 || kSkillCount == kSkillsInVersion1,
              "a save of version 1 holds five skills' levels: a new skill raises kSaveVersion");

// The tuning values' ranges: what the skill tables of the frame pass give, and the start values.
constexpr std::int32_t kMaxCapacity = 9;    // rabbits a hole holds at progeny 2
constexpr std::int32_t kMaxEval = 3;        // carrots a carrot brought home credits
constexpr float kShortestBuilding = 5.0f;   // construction lasts building_delay - 1 seconds
constexpr float kLongestBuilding = 15.0f;
constexpr int kHints = 5;
constexpr std::size_t kFieldCarrots = 10;

// Writes the fields into bytes. The walk takes its state by reference, as the reader's does; the
// writer only reads it.
struct Writer {
  static constexpr bool kReading = false;
  std::vector<unsigned char>* bytes;

  bool ok() const { return true; }
  void At(const char*, std::size_t) {}
  void U32(std::uint32_t& v, const char*) {
    unsigned char b[4];
    PutLE32(b, v);
    bytes->insert(bytes->end(), b, b + 4);
  }
  void I32(std::int32_t& v, std::int32_t, std::int32_t, const char* what) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    U32(u, what);
  }
  void F32(float& v, float, float, const char* what) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    U32(u, what);
  }
  void Bool(bool& v, const char*) { bytes->push_back(v ? 1 : 0); }
  std::size_t Length(std::size_t have, std::uint32_t, const char* what) {
    std::uint32_t n = static_cast<std::uint32_t>(have);
    U32(n, what);
    return have;
  }
  void Check(bool, const char*) {}
};

// Reads the fields from bytes; the first value out of its range, or the end of the bytes, stops
// it with `error` saying which and where.
struct Reader {
  static constexpr bool kReading = true;
  const unsigned char* p;
  const unsigned char* end;
  std::string error;
  const char* item = nullptr;  // the list element being read, for the message
  std::size_t index = 0;

  bool ok() const { return error.empty(); }
  void At(const char* name, std::size_t i) {
    item = name;
    index = i;
  }
  void Fail(const std::string& what) {
    if (!ok()) return;
    error = item ? std::string(item) + " " + std::to_string(index) + ": " + what : what;
  }
  void U32(std::uint32_t& v, const char* what) {
    if (!ok()) return;
    if (end - p < 4) return Fail(std::string("ends inside ") + what);
    v = GetLE32(p);
    p += 4;
  }
  void I32(std::int32_t& v, std::int32_t lo, std::int32_t hi, const char* what) {
    std::uint32_t u = 0;
    U32(u, what);
    if (!ok()) return;
    std::int32_t s;
    std::memcpy(&s, &u, sizeof s);
    if (s < lo || s > hi) {
      return Fail(std::string(what) + " " + std::to_string(s) + " is out of range (" +
                  std::to_string(lo) + " to " + std::to_string(hi) + ")");
    }
    v = s;
  }
  void F32(float& v, float lo, float hi, const char* what) {
    std::uint32_t u = 0;
    U32(u, what);
    if (!ok()) return;
    float f;
    std::memcpy(&f, &u, sizeof f);
    if (!std::isfinite(f)) return Fail(std::string(what) + " is not a finite number");
    if (f < lo || f > hi) {
      return Fail(std::string(what) + " " + std::to_string(f) + " is out of range (" + std::to_string(lo) +
                  " to " + std::to_string(hi) + ")");
    }
    v = f;
  }
  void Bool(bool& v, const char* what) {
    if (!ok()) return;
    if (p == end) return Fail(std::string("ends inside ") + what);
    if (*p > 1) return Fail(std::string(what) + " is " + std::to_string(*p) + ", not 0 or 1");
    v = *p++ != 0;
  }
  std::size_t Length(std::size_t, std::uint32_t bound, const char* what) {
    std::uint32_t n = 0;
    U32(n, what);
    if (!ok()) return 0;
    if (n > bound) {
      Fail(std::string(what) + " count " + std::to_string(n) + " is past its bound " + std::to_string(bound));
      return 0;
    }
    return n;
  }
  void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
  }
};

// Any finite float: positions, clocks and phases.
constexpr float kAny = 3.4e38f;

template <class Io>
void Vec(Io& io, vector3f& v, const char* what) {
  io.F32(v.x, -kAny, kAny, what);
  io.F32(v.y, -kAny, kAny, what);
  io.F32(v.z, -kAny, kAny, what);
}

template <class Io>
void Clock(Io& io, float& v, const char* what) {
  io.F32(v, -kAny, kAny, what);
}

template <class Io>
void Osc(Io& io, Oscillator& o, const char* what) {
  io.F32(o.high, -kAny, kAny, what);
  io.F32(o.low, -kAny, kAny, what);
  io.F32(o.phase, -kAny, kAny, what);
  io.F32(o.frequency, -kAny, kAny, what);
}

// A list of T: its length, then each element, made empty by `make` when reading.
template <class Io, class T, class Make, class Each>
void Items(Io& io, std::list<T>& list, std::uint32_t bound, const char* name, Make make, Each each) {
  const std::size_t n = io.Length(list.size(), bound, name);
  if constexpr (Io::kReading) {
    for (std::size_t i = 0; i < n && io.ok(); ++i) {
      list.push_back(make());
      io.At(name, i);
      each(list.back());
    }
  } else {
    std::size_t i = 0;
    for (T& x : list) {
      io.At(name, i++);
      each(x);
    }
  }
  io.At(nullptr, 0);
}

template <class Io>
void RunFields(Io& io, RunState& r) {
  io.I32(r.mode, ToolMode::kMove, ToolMode::kSacrifice, "tool");
  io.Bool(r.developer_mode, "developer mode");
  io.U32(r.next_rabbit_serial, "rabbit serial");
  io.F32(r.building_delay, kShortestBuilding, kLongestBuilding, "building delay");
  io.F32(r.rabbits_speed, 0.0f, kAny, "rabbits' speed");
  io.F32(r.bait_safe_area, 0.0f, kAny, "bait's safe area");
  io.F32(r.predator_speed, 0.0f, kAny, "eagles' speed");
  io.I32(r.holes_capacity, 1, kMaxCapacity, "holes' capacity");
  io.I32(r.carrots_eval, 1, kMaxEval, "carrots' value");
  io.I32(r.rabbit_cost, 0, INT32_MAX, "breeding price");
  io.I32(r.evasion_chance, 0, 100, "evasion chance");
  for (bool& shown : r.show_hints) io.Bool(shown, "hint shown");
  io.Bool(r.show_hint, "hint showing");
  Clock(io, r.hint_tl, "hint clock");
  io.I32(r.hint_id, 0, kHints - 1, "hint");
  io.Bool(r.press_used, "press used");
  Osc(io, r.plots_signal, "plots' pulse");
  Clock(io, r.go_tl, "game-over clock");
  Clock(io, r.game_tl, "game clock");
  Osc(io, r.hint_oscillator, "hint flicker");
  Osc(io, r.glow_alpha, "bait glow");
  io.Bool(r.hole_blink, "holes' blink");
  Clock(io, r.hole_next_blink, "holes' blink clock");
  io.U32(r.random.state, "random stream");  // every state is one the stream can be in
}

// Every field of a game in order; the one description of the format.
template <class Io>
void SaveFields(Io& io, GameState& s) {
  io.I32(s.n_carrots, 0, INT32_MAX, "carrots in store");
  io.I32(s.user_score, 0, INT32_MAX, "score");
  io.I32(s.n_predator, 0, static_cast<std::int32_t>(kSaveMaxEagles), "eagles wanted");
  io.I32(s.hole_price, 0, INT32_MAX, "price of a hole");
  io.Bool(s.game_over, "game over");
  // Each skill's level, in the table's order (a game's state holds one for every row).
  for (int i = 0; i < kSkillCount; ++i) {
    const std::string what = std::string(kSkillTable[i].name) + " skill";
    io.I32(s.skill[static_cast<std::size_t>(i)], 0, kTopSkillLevel, what.c_str());
  }
  RunFields(io, s.run);

  constexpr std::int32_t kLastHole = kHoleCount - 1;
  constexpr std::int32_t kLastCarrot = static_cast<std::int32_t>(kFieldCarrots) - 1;
  for (int i = 0; i < kHoleCount; ++i) {
    Hole& h = s.holes[i];
    io.At("hole", static_cast<std::size_t>(i));
    io.I32(h.state, HoleState::kEmptyPlot, HoleState::kBuilt, "state");
    io.I32(h.count, 0, s.run.holes_capacity, "rabbits inside");
    io.F32(h.progress, -kAny, kAny, "progress");
    h.button_id = hole_button_ids[i];
  }
  io.At(nullptr, 0);
  io.I32(s.selection, kNoHole, kLastHole, "selection");

  const std::size_t n_carrots = io.Length(s.carrots.size(), kFieldCarrots, "carrots");
  io.Check(n_carrots == kFieldCarrots || !io.ok(), "the field does not hold ten carrots");
  if constexpr (Io::kReading) {
    if (io.ok()) s.carrots.resize(kFieldCarrots);
  }
  for (std::size_t i = 0; i < s.carrots.size() && io.ok(); ++i) {
    Carrot& c = s.carrots[i];
    io.At("carrot", i);
    Vec(io, c.position, "position");
    Clock(io, c.regrow_time, "regrowth");
    io.Bool(c.respawn_pending, "pending");
    io.Bool(c.collected, "collected");
  }
  io.At(nullptr, 0);

  Items(io, s.rabbits, kSaveMaxRabbits, "rabbit", [] { return Rabbit(); }, [&](Rabbit& r) {
    Vec(io, r.position, "position");
    Vec(io, r.direction, "direction");
    Vec(io, r.destination, "destination");
    io.I32(r.carrot, kNoCarrot, kLastCarrot, "carrot");
    io.I32(r.home, kNoHole, kLastHole, "home");
    io.Bool(r.returning, "returning");
    io.Bool(r.taken, "taken");
    io.Bool(r.done, "done");
    io.Bool(r.resting, "resting");
    io.Bool(r.bait, "bait");
    Clock(io, r.taken_phase, "caught phase");
    Clock(io, r.run_phase, "run phase");
    io.Bool(r.blink, "blink");
    Clock(io, r.blink_time, "blink clock");
    io.U32(r.serial, "serial");
    r.picture = 0;  // chosen again by its next step, before it is drawn
  });

  Items(io, s.eagles, kSaveMaxEagles, "eagle", [] { return Eagle(); }, [&](Eagle& e) {
    // A serial that names no rabbit listed is no rabbit: the eagle looks its target up.
    io.U32(e.target, "target");
    const std::size_t n = io.Length(e.ignored.size(), kSaveMaxIgnored, "rabbits let go");
    if constexpr (Io::kReading) e.ignored.assign(n, 0);
    for (std::uint32_t& serial : e.ignored) io.U32(serial, "rabbit let go");
    Vec(io, e.position, "position");
    io.Bool(e.heading_left, "heading");
    Clock(io, e.delay, "delay");
    Clock(io, e.anim_phase, "wing phase");
  });

  Items(io, s.spawn_carrots_fx, kSaveMaxBursts, "burst", [] { return SpawnCarrotFX(vector3f()); },
        [&](SpawnCarrotFX& b) {
          Vec(io, b.origin, "origin");
          Clock(io, b.spawn_timer, "launch clock");
          io.Bool(b.finished, "finished");
          using Particle = SpawnCarrotFX::CarrotParticle;
          const std::size_t n = io.Length(b.particles.size(), kSaveMaxBurstCarrots, "flying carrots");
          if constexpr (Io::kReading) b.particles.resize(n);
          for (Particle& c : b.particles) {
            Vec(io, c.position, "flying carrot");
            io.F32(c.alpha, -kAny, kAny, "flying carrot's opacity");
            io.F32(c.angle, -kAny, kAny, "flying carrot's angle");
            io.F32(c.spin, -kAny, kAny, "flying carrot's spin");
            io.Bool(c.counterclockwise, "flying carrot's turn");
            io.Bool(c.alive, "flying carrot flying");
          }
        });
}

// What making the entities changes in the game being played (a new rabbit counts its serial, and
// a carrot, a rabbit, an eagle and a burst's carrot draw from the game's stream), put back as it was.
struct MadeEntitiesUndo {
  std::uint32_t serial = game.run.next_rabbit_serial;
  RandomStream random = game.run.random;
  ~MadeEntitiesUndo() {
    game.run.next_rabbit_serial = serial;
    game.run.random = random;
  }
};

}  // namespace

std::vector<unsigned char> WriteSave(const GameState& state) {
  std::vector<unsigned char> bytes(kSaveHeaderSize);
  Writer w{&bytes};
  // The walk is shared with the reader and so takes a mutable state; the writer changes nothing.
  SaveFields(w, const_cast<GameState&>(state));
  const std::size_t length = bytes.size() - kSaveHeaderSize;
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  PutLE32(bytes.data() + 4, kSaveVersion);
  PutLE32(bytes.data() + 8, static_cast<std::uint32_t>(length));
  PutLE32(bytes.data() + 12, Crc32(bytes.data() + kSaveHeaderSize, length));
  return bytes;
}

bool ReadSave(const unsigned char* bytes, std::size_t size, GameState* out, std::string* why) {
  auto refuse = [why](const std::string& reason) {
    *why = reason;
    return false;
  };
  if (size < kSaveHeaderSize) return refuse("is " + std::to_string(size) + " bytes, shorter than its header");
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return refuse("is not a saved game");
  const std::uint32_t version = GetLE32(bytes + 4);
  if (version != kSaveVersion) {
    return refuse("is version " + std::to_string(version) + "; the game reads version " +
                  std::to_string(kSaveVersion));
  }
  const std::uint32_t length = GetLE32(bytes + 8);
  if (length != size - kSaveHeaderSize) {
    return refuse("holds " + std::to_string(size - kSaveHeaderSize) + " bytes of game where its header says " +
                  std::to_string(length) + " (cut short or added to)");
  }
  const unsigned char* body = bytes + kSaveHeaderSize;
  if (Crc32(body, length) != GetLE32(bytes + 12)) return refuse("has a bad checksum");

  GameState s;
  Reader r{body, body + length, {}};
  {
    MadeEntitiesUndo undo;
    SaveFields(r, s);
  }
  if (r.ok() && r.p != r.end) r.Fail(std::to_string(r.end - r.p) + " bytes follow the game");
  if (!r.ok()) return refuse(r.error);

  // Not the save's: the record is dat.bin's, and where the holes stand is the layout's, as
  // start-up placed them.
  s.run.user_record = out->run.user_record;
  std::copy(std::begin(out->run.hole_x), std::end(out->run.hole_x), std::begin(s.run.hole_x));
  std::copy(std::begin(out->run.hole_placed), std::end(out->run.hole_placed), std::begin(s.run.hole_placed));
  *out = std::move(s);
  return true;
}
