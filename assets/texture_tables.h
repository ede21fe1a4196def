// Every picture of the game as an OpenGL texture name: zero until start-up loads it, then fixed.
#pragma once

// Single pictures outside the two tables.
extern unsigned int carrot_pattern;  // a carrot in the field, the burst and the shop's price tags
extern unsigned int glow_pattern;    // the glow under a bait

// Animation frames, numbered from 0 here and from 1 in the pack keys.
extern unsigned int rabbit_run[8];     // 6 run frames, seated, seated blinking
extern unsigned int rabbit_run_wc[8];  // the same eight carrying a carrot
extern unsigned int rabbit_taken[2];   // caught by an eagle
extern unsigned int eagle_fly[30];     // one wing beat

// The seated rabbit's two frames of rabbit_run (a hole's rabbits, the menu's rabbit).
namespace RabbitFrame {
constexpr int kSeated = 6;
constexpr int kSeatedBlinking = 7;
}  // namespace RabbitFrame

// The cursor pictures; the frame's `cursor` (gui/screen_state.h) holds the one drawn at the
// pointer. Not to be confused with the pointer's position GUILab_inf::cursor (gui/layout.h) or the
// click effect FX::cursor (fx/effect.h).
namespace Cursor {
extern unsigned int arrow;
extern unsigned int bait;
extern unsigned int build;
extern unsigned int hole;
extern unsigned int skill;
extern unsigned int spawn;
extern unsigned int take;
}  // namespace Cursor

// The index of a tool's picture in GUI::build, GUI::move and GUI::sacrifice.
namespace ToolIcon {
constexpr int kNormal = 0;
constexpr int kSelected = 1;  // the current tool
constexpr int kDisabled = 2;  // the selected hole can't use it
}  // namespace ToolIcon

namespace GUI {
extern unsigned int menu;
extern unsigned int credits;
extern unsigned int help;
extern unsigned int add;
extern unsigned int back;
extern unsigned int background;
extern unsigned int carrots;
extern unsigned int skill;
extern unsigned int tray_bar;
extern unsigned int sign;
extern unsigned int skills;
extern unsigned int arrow;
extern unsigned int x1;
extern unsigned int x2;
extern unsigned int close;
extern unsigned int game_over;
extern unsigned int helps;

// Tools: the three pictures of each, by ToolIcon.
extern unsigned int build[3];
extern unsigned int move[3];
extern unsigned int sacrifice[3];

extern unsigned int building[2];  // construction sign, progress bar
extern unsigned int hole[2];      // hole, selected hole
extern unsigned int target[2];    // selection marker: base, selected

// The skills' pictures are the skill table's (game/skill_table.h: skill_pictures).

extern unsigned int hints[5];
}  // namespace GUI
