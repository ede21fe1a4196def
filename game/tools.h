// The player's tools: their icons, the field click, tool switching and the cursor picture.
#pragma once

#include <vector>

#include "gui/input_state.h"
#include "gui/tap_reach.h"

struct Oscillator;

// What a tap in the game can take, for a finger's reach (gui/tap_reach.h), by the same bands and
// rules as the clicks: the tray's tools, help, shop and back buttons, each built burrow's marker,
// the breed "+" where it shows, and in the field what the current tool acts on: the carrots no
// rabbit is after and the other built burrows with room (move), the empty plots while one can be
// paid for (build), the bait band (sacrifice); nothing in the field without a rabbit to send.
void GameTapTargets(std::vector<TapTarget>& out);

// The three tool buttons show normal, selected or disabled pictures (only with a selected hole).
void UpdateToolIcons();

// A press in the field sends one rabbit out of the selected hole with the current tool, at the
// frame's pointer. `lmp` is the frame pass's "press already used": a press that began on another
// screen, or that already acted, acts no more.
void FieldClick(const InputSnapshot& in, bool& lmp);

// Tool changes by button or key, then the fall-backs to move: after a game over, and from a tool
// the selected hole can no longer use (sacrifice without a rabbit, build without a rabbit or the
// price).
void SwitchTool(int clicked, const InputSnapshot& in);

// In build mode the empty plots pulse with `signal`, drawn over the layout; the one under the
// pointer lights up green. Call after SwitchTool, which leaves build mode only while it can build.
void HighlightEmptyPlots(Oscillator& signal);

// The skill cursor while the pointer is over the skills button and the shop can open.
void SkillsButtonCursor(int hovered);

// The cursor picture for the current tool and what lies under the pointer.
void ChooseCursor(int Y);
