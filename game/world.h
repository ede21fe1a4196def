// The world of one game: carrots, rabbits, holes and eagles, the tuning values, skills and counters.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "draw/sprite.h"
#include "math/vector3f.h"

struct Hole;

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
  bool isClicked(); // the pointer's x is over this uncollected carrot (hover on x alone, no click)
  void Render();    // draws the carrot, or counts down its regrowth: Update, then the sprite if it stood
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
  Carrot* carrot;        // the carrot it fetches (an element of `carrots`), or null
  Hole* home;            // the hole it belongs to and runs back to, or null
  bool returning;        // outbound trip over, heading home
  bool taken;            // caught by an eagle
  bool done;             // finished; removed from `rabbits` by the next frame pass
  bool resting;          // stopped for good: seated, blinking pictures
  bool bait;             // placed with the sacrifice tool
  float taken_phase;     // 0..2, caught pictures
  float run_phase;       // 0..6, run cycle
  bool blink;            // showing the blinking picture while resting
  float blink_time;      // seconds until blink toggles
  std::uint32_t serial;  // unique for the whole run: tells a rabbit apart from a later one at the same address
  unsigned int picture;  // the texture the last Step chose to draw

  Rabbit();       // the defaults; the caller sets destination, references, start x and flags
  void Render();  // one frame of behaviour and drawing: Step, then Draw
  void Step();    // one frame of behaviour, the picture chosen
  void Draw() const;  // the chosen picture, 20 x 30 units centred on the position (mirrored running right)
  Sprite ToSprite() const;  // what Draw draws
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

// One eagle. Its behaviour (Respawn, Render) lives in game/eagle.cpp.
struct Eagle {
  Rabbit* target;                      // the rabbit it dives at or carries, or null
  std::vector<std::uint32_t> ignored;  // serials of the rabbits that escaped it this pass
  vector3f position;
  bool heading_left;                   // patrol direction; mirrors the sprite
  float delay;                         // seconds before it enters the scene
  float anim_phase;                    // wing animation, 0..29

  Eagle();  // no target, nothing ignored, position zero, then Respawn()
  void Respawn();
  void Render();  // Update, then the sprite when it is in the scene
  bool Update();  // one frame of behaviour; false while it waits off screen (nothing to draw)
  Sprite ToSprite() const;  // the wing frame, mirrored when heading left
};

// The removal predicate of the frame pass: the rabbit's done flag.
bool null_rabbit(const Rabbit& rabbit);

// ---- World containers; they live for the whole run and are refilled by NewGame. ----
// Holds exactly 10 carrots; its storage is reserved once, so rabbits' carrot pointers stay valid.
extern std::vector<Carrot> carrots;
extern std::list<Rabbit> rabbits;  // new rabbits appended at the end
extern std::list<Eagle> eagles;    // grown by the frame pass up to n_predator
extern Hole holes[kHoleCount];
extern Hole* selection;            // the selected hole, or null

// The next serial a constructed Rabbit gets (counts up for the whole run, wraps unsigned).
extern std::uint32_t next_rabbit_serial;

// The fixed link between the holes and the in-game layout: each hole's picture button and its
// selection-marker button.
extern const std::int32_t hole_button_ids[kHoleCount];  // 16, 31, 46, 61, 76, 91, 1
extern const std::int32_t hole_marker_ids[kHoleCount];  // 114, 115, 116, 117, 118, 119, 113

// ---- Tuning values; the frame pass recomputes most from the skill levels every frame. ----
extern float building_delay;          // 15; construction lasts building_delay - 1 seconds
extern float rabbits_speed;           // 30 units per second
extern float bait_safe_area;          // 100; half-width of a bait's protected zone
extern float predator_speed;          // 30 units per second
extern std::int32_t holes_capacity;   // 3 rabbits per hole
extern std::int32_t carrots_eval;     // 3 carrots credited per carrot brought home
extern std::int32_t rabbit_cost;      // 2 carrots per breeding
extern std::int32_t develop_cost;     // 12 carrots for a new hole; back to 12 at every new game

// ---- Skill levels (0..2) and their prices in carrots; bought in the shop. ----
namespace Skill {
extern std::int32_t speed;    // 0 at start
extern std::int32_t build;    // 0
extern std::int32_t evasion;  // 0
extern std::int32_t progeny;  // 0
extern std::int32_t eval;     // 1

extern std::int32_t speed_cost_x1, speed_cost_x2;      // 12, 25
extern std::int32_t build_cost_x1, build_cost_x2;      // 5, 15
extern std::int32_t evasion_cost_x1, evasion_cost_x2;  // 15, 30
extern std::int32_t progeny_cost_x1, progeny_cost_x2;  // 10, 20
extern std::int32_t eval_cost_x1, eval_cost_x2;        // 0, 35
}  // namespace Skill

// The values of `mode`, the current tool. Like Hole::state it stays an int32, so these are
// int32 constants rather than an enum type.
namespace ToolMode {
constexpr std::int32_t kMove = 0;       // fetch a carrot or move to another hole (key r)
constexpr std::int32_t kBuild = 1;      // dig a new hole on an empty plot (key g)
constexpr std::int32_t kSacrifice = 2;  // place a rabbit as bait (key b)
}  // namespace ToolMode

// ---- Game counters. ----
extern std::int32_t n_carrots;       // carrots in store, the currency (the field's are `carrots`)
extern std::int32_t user_score;      // carrots collected in this game
extern std::int32_t user_record;     // best score, from "dat.bin"
extern std::int32_t n_predator;      // eagles wanted; +1 per full harvest
extern std::int32_t evasion_chance;  // percent
extern std::int32_t mode;            // the current tool, a ToolMode (move at start)
extern bool game_over;
extern bool developer_mode;

// Puts the world back into its start position (called by the main menu after a game over).
void NewGame();

// Start-up's first game: writes the holes' button ids, reserves and fills the ten carrots, and
// builds hole 3 with 2 rabbits as the selected hole. Leaves every other global at its initial value.
void SetupFirstGame();

// The harvest rule, run by the frame pass before the carrots are drawn: once every carrot is
// collected and none is pending, the whole field is set to regrow and one more eagle is wanted.
void ApplyHarvestRule();

// Draws the glow under every bait that is neither taken nor done, pulsing with its own oscillator
// (advanced once per call, so call it once per frame). Leaves the colour opaque white.
void RenderBaitGlows();
