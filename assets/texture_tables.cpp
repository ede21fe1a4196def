// Storage of the texture tables; start-up fills them once and nothing releases them.
#include "assets/texture_tables.h"

// A load that fails returns before glGenTextures writes the name, so the entry keeps its 0, which
// OpenGL reserves for the default texture.
unsigned int carrot_pattern = 0;
unsigned int glow_pattern = 0;

unsigned int rabbit_run[8] = {};
unsigned int rabbit_run_wc[8] = {};
unsigned int rabbit_taken[2] = {};
// Index 29 holds the last frame, numbered 30 in the pack keys.
unsigned int eagle_fly[30] = {};

namespace Cursor {
// GUI also has an arrow, build, hole and skill, so these names need their namespace.
unsigned int arrow = 0;
unsigned int bait = 0;
unsigned int build = 0;
unsigned int hole = 0;
unsigned int skill = 0;
unsigned int spawn = 0;
unsigned int take = 0;
}  // namespace Cursor

namespace GUI {
unsigned int menu = 0;
unsigned int credits = 0;
unsigned int help = 0;
unsigned int add = 0;
unsigned int back = 0;
unsigned int background = 0;
unsigned int carrots = 0;
unsigned int skill = 0;
unsigned int tray_bar = 0;
unsigned int sign = 0;
unsigned int skills = 0;
unsigned int arrow = 0;
unsigned int x1 = 0;
unsigned int x2 = 0;
unsigned int close = 0;
unsigned int game_over = 0;
unsigned int helps = 0;

// ToolIcon::kDisabled is 2, so a tool's table needs all three slots.
unsigned int build[3] = {};
unsigned int move[3] = {};
unsigned int sacrifice[3] = {};
unsigned int building[2] = {};
unsigned int hole[2] = {};
unsigned int target[2] = {};
unsigned int hints[5] = {};
}  // namespace GUI
