// The world of one game: carrots, rabbits, holes and eagles, the tuning values, skills and counters.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "draw/sprite.h"
#include "game/carrot_burst.h"
#include "math/oscillator.h"
#include "math/blink.h"
#include "math/random.h"
#include "math/vector3.h"

struct Hole;

// Entities refer to each other by index (a carrot, a hole) or by a rabbit's serial, never by
// address, so the whole game is plain data that copies and saves as it stands. These say "none".
constexpr std::int32_t kNoCarrot = -1;
constexpr std::int32_t kNoHole = -1;
constexpr std::uint32_t kNoRabbit = 0;

// A click within this many units of a carrot's x picks it (its picture is 14 units wide).
constexpr float kCarrotHalfWidth = 7.0f;

// One carrot plant in the field. Plain value, copied field by field.
struct Carrot {
  vector3f position;     // x 12..500 in whole units, y 205, z 0
  float regrow_time;     // seconds left before it grows again; runs down only while respawn_pending
  bool respawn_pending;  // the whole field was harvested: grow back when regrow_time runs out
  bool collected;        // taken by a rabbit: not drawn, not picked, ignored by the spacing rule

  Carrot();         // (0, 205, 0), not pending, then Respawn()
  void Respawn();   // new place, new regrow time, sprouting effect, flags cleared
  bool PointerOver();  // the pointer's x is over this uncollected carrot (x alone counts)
  void Update();    // counts down the regrowth of a collected carrot, and regrows it
  Sprite ToSprite() const;  // the standing carrot's picture
};

// The spacing rule for the carrot's current x: more than 4 units from every other uncollected
// carrot in `carrots` (a carrot not yet in the array is compared with all of them). False for null.
bool ValidateCarrotLocation(Carrot* carrot);

// One rabbit outside its hole. Lives in `rabbits`, whose elements never move while listed.
struct Rabbit {
  vector3f position;     // y 214 from creation; the rabbit's own running never changes it
  vector3f direction;    // unit vector of the last step (y forced to 0); its x sign mirrors the sprite
  vector3f destination;  // only x counts; (256, 256, 0) at creation
  std::int32_t carrot;   // the carrot it fetches, an index into `carrots`, or kNoCarrot (CarrotAt)
  std::int32_t home;     // the hole it belongs to and runs back to, an index, or kNoHole (HoleAt)
  bool returning;        // outbound trip over, heading home
  bool taken;            // caught by an eagle
  bool done;             // finished; removed from `rabbits` by the next frame pass
  bool resting;          // stopped for good: seated, blinking pictures
  bool bait;             // placed with the sacrifice tool
  float taken_phase;     // 0..2, caught pictures
  float run_phase;       // 0..6, run cycle
  bool blink;            // showing the blinking picture while resting
  float blink_time;      // seconds until blink toggles
  std::uint32_t serial;  // unique for the whole run, never kNoRabbit: what an eagle's target names
  unsigned int picture;  // the texture the last Step chose to draw

  Rabbit();       // the defaults; the caller sets destination, references, start x and flags
  void Step();    // one frame of behaviour, the picture chosen
  Sprite ToSprite() const;  // the chosen picture, 20 x 30 units centred on the position (mirrored running right)
};

// One frame of every rabbit in `rabbits`: each Step in list order.
void StepRabbits();
// Every rabbit's sprite, in list order; drawn through DrawSprites, those of one picture come one
// after another where that changes no pixel (fewer changes of texture).
std::vector<Sprite> RabbitSprites();

// How many holes there are: `holes`, `hole_button_ids` and `hole_marker_ids` have one entry each.
constexpr int kHoleCount = 7;

// The values of Hole::state. The field stays an int32 (its value is written out as a number), so
// these are int32 constants rather than an enum type.
namespace HoleState {
constexpr std::int32_t kEmptyPlot = 0;          // nothing dug; the build tool can dig here
constexpr std::int32_t kUnderConstruction = 1;  // a builder is on its way or digging
constexpr std::int32_t kBuilt = 2;              // rabbits live, breed and move in here
}  // namespace HoleState

// One of the seven holes. Four 32-bit fields.
struct Hole {
  std::int32_t count;      // rabbits inside
  std::int32_t state;      // a HoleState: empty plot, under construction or built
  float progress;          // construction progress in percent; finished above 100
  std::int32_t button_id;  // the hole's picture button in the in-game layout

  Hole();  // all zero
};

// One eagle. Its behaviour (Respawn, Update) lives in game/eagle.cpp.
struct Eagle {
  std::uint32_t target;                // the serial of the rabbit it dives at or carries, or kNoRabbit (TargetOf)
  std::vector<std::uint32_t> ignored;  // serials of the rabbits that escaped it this pass
  vector3f position;
  bool heading_left;                   // patrol direction; mirrors the sprite
  float delay;                         // seconds before it enters the scene
  float anim_phase;                    // wing animation, 0..29

  Eagle();  // no target, nothing ignored, position zero, then Respawn()
  void Respawn();
  bool Update();  // one frame of behaviour; false while it waits off screen (nothing to draw)
  Sprite ToSprite() const;  // the wing frame, mirrored when heading left
};

// The removal predicate of the frame pass: the rabbit's done flag.
bool rabbit_finished(const Rabbit& rabbit);

// The values of `mode`, the current tool. Like Hole::state it stays an int32, so these are
// int32 constants rather than an enum type.
namespace ToolMode {
constexpr std::int32_t kMove = 0;       // fetch a carrot or move to another hole (key r)
constexpr std::int32_t kBuild = 1;      // dig a new hole on an empty plot (key g)
constexpr std::int32_t kSacrifice = 2;  // place a rabbit as bait (key b)
}  // namespace ToolMode

// The fixed link between the holes and the in-game layout: each hole's picture button and its
// selection-marker button.
extern const std::int32_t hole_button_ids[kHoleCount];  // 16, 31, 46, 61, 76, 91, 1
extern const std::int32_t hole_marker_ids[kHoleCount];  // 114, 115, 116, 117, 118, 119, 113

// Every skill at the level a game starts at, one level (0..2) per row of the skill table
// (game/skill_table.h, which says what the levels cost and do).
std::vector<std::int32_t> StartingSkillLevels();

// What a run keeps from one game to the next: NewGame carries it over whole. Plain data.
struct RunState {
  std::int32_t user_record = 0;          // best score, from "dat.bin"
  std::int32_t mode = ToolMode::kMove;   // the current tool, a ToolMode; a new game keeps it
  bool developer_mode = false;           // unlocked from the main menu, for the rest of the run
  std::uint32_t next_rabbit_serial = 0;  // the last serial a Rabbit got (counts up, wraps unsigned)
  // The game's own random stream: every rule draws from it (where carrots grow and when they
  // regrow, a rabbit's phases, an eagle's side, wait and wings, a burst's carrots, an escape), and
  // nothing else does; the effects and the drawing have theirs (effects_random). It runs on across
  // games, so each new game plants another field.
  RandomStream random;

  // Tuning values; the frame pass recomputes most from the skill levels every frame.
  float building_delay = 15.0f;          // construction lasts building_delay - 1 seconds
  float rabbits_speed = 30.0f;           // units per second
  float bait_safe_area = 100.0f;         // half-width of a bait's protected zone
  float predator_speed = 30.0f;          // units per second
  std::int32_t holes_capacity = 3;       // rabbits per hole
  std::int32_t carrots_eval = 3;         // carrots credited per carrot brought home; the eval skill sets it every frame (2 at the level a game starts at)
  std::int32_t rabbit_cost = 2;          // carrots per breeding
  std::int32_t evasion_chance = 0;       // percent

  // The one-time hints: each shows once a run, a new game keeps what was shown.
  bool show_hints[5] = {false, false, false, false, false};  // hint k has been shown
  bool show_hint = false;                // a hint is on the screen now
  float hint_tl = 0.0f;                  // seconds since the current hint appeared
  std::int32_t hint_id = 0;              // the current hint, 0..4

  // The frame pass's clocks and oscillators; they run on across games.
  bool press_used = false;               // the current press has been used by the field click
  Oscillator plots_signal{0.3f, 0.5f, 0.5f};    // pulse of the empty plots in build mode
  float go_tl = 0.0f;                    // game-over fade clock
  float game_tl = 0.0f;                  // time the run's play has lasted, counted up to 1 s
  Oscillator hint_oscillator{0.5f, 1.0f, 6.0f};  // a new hint's flicker
  Oscillator glow_alpha{0.35f, 0.75f, 1.0f};     // the bait glows' pulse
  bool hole_blink = false;               // the seated rabbits of every hole blink together
  float hole_next_blink = kBlinkOpenSeconds;

  // Where each hole stands on the field, x in layout units: its plot, where its rabbits leave from
  // and come home to. Placed from the in-game layout at start-up (PlaceHoles); a hole whose
  // picture button the layout lacks is not placed: its rabbits leave from x 0 and run back to
  // where they were sent.
  float hole_x[kHoleCount] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  bool hole_placed[kHoleCount] = {false, false, false, false, false, false, false};
};

// Everything a game in progress is, in one place: the world, its counters and skills, and what
// the run keeps across games (`run`). One instance, `game`; NewGame assigns it afresh but for
// `run`. Plain data: no field points into another.
struct GameState {
  std::vector<Carrot> carrots;  // exactly 10, in a fixed order
  std::list<Rabbit> rabbits;  // new rabbits appended at the end
  std::list<Eagle> eagles;    // grown by the frame pass up to n_predator
  Hole holes[kHoleCount];
  std::int32_t selection = kNoHole;  // the selected hole, an index into `holes`, or kNoHole
  std::list<SpawnCarrotFX> spawn_carrots_fx;  // carrot bursts in flight, in start order

  std::int32_t n_carrots = 0;     // carrots in store, the currency (the field's are `carrots`)
  std::int32_t user_score = 0;    // carrots collected in this game
  std::int32_t n_predator = 0;    // eagles wanted; +1 per full harvest
  std::int32_t hole_price = 12;   // carrots for a new hole
  bool game_over = false;
  std::vector<std::int32_t> skill = StartingSkillLevels();  // each skill's level bought in the shop, by its row of kSkillTable (SkillLevel)

  RunState run;
};

// The game being played; the frame pass, the screens and start-up read and write it.
extern GameState game;

// What the references name in `game`: null for "none" and for an index or serial that names
// nothing there.
Hole* HoleAt(std::int32_t index);
Carrot* CarrotAt(std::int32_t index);
Rabbit* RabbitWithSerial(std::uint32_t serial);  // a linear search of `rabbits`
inline Hole* SelectedHole() { return HoleAt(game.selection); }
inline Rabbit* TargetOf(const Eagle& eagle) { return RabbitWithSerial(eagle.target); }
// The other way: the index of a hole or a carrot of `game`, or the "none" value for null (or
// for a hole or carrot elsewhere).
std::int32_t HoleIndex(const Hole* hole);
std::int32_t CarrotIndex(const Carrot* carrot);

// Puts the world back into its start position (called by the main menu after a game over): a
// fresh GameState that keeps the run's part, the field planted, the start hole built.
void NewGame();

// Start-up's first game: places the holes (PlaceHoles), writes their button ids, reserves and
// fills the ten carrots, and builds hole 3 with 2 rabbits as the selected hole. Leaves everything
// else as it is.
void SetupFirstGame();

// Seeds the game's stream (game.run.random) and the effects' (effects_random, from a seed of its
// own made from this one): a run that must repeat (a replay, a test) calls it after the state is
// fresh; start-up seeds from the clock.
void SeedGame(std::uint32_t seed);

// Reads where each hole stands from its picture button in the in-game layout, once for the run
// (game.run.hole_x); the game never reads the positions back from the layout later.
void PlaceHoles();

// The harvest rule, run by the frame pass before the carrots are drawn: once every carrot is
// collected and none is pending, the whole field is set to regrow and one more eagle is wanted.
void ApplyHarvestRule();

// Draws the glow under every bait that is neither taken nor done, pulsing with its own oscillator
// (advanced once per call, so call it once per frame). Leaves the colour opaque white.
void RenderBaitGlows();
