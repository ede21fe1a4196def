// The five one-time hint pictures: which one the situation calls for, and its flicker and fade.
#pragma once

#include <cstdint>

struct Oscillator;

// Hint state; zero at program start and kept for the whole run (a new game keeps it).
extern bool show_hints[5];   // hint k has been shown in this run
extern bool show_hint;       // a hint is on the screen now
extern float hint_tl;        // seconds since the current hint appeared
extern std::int32_t hint_id; // the current hint, 0..4

// The five one-time hints, after the game has run for a second (game_tl), one at a time.
void HintsStep(float& game_tl, Oscillator& hint_oscillator);
