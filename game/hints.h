// The five one-time hint pictures: which one the situation calls for, and its flicker and fade.
#pragma once

#include <cstdint>

struct Oscillator;

// The hints' state is the run's (RunState in game/world.h): zero at program start, kept by a new game.

// The five one-time hints, after the game has run for a second (game_tl), one at a time.
void HintsStep(float& game_tl, Oscillator& hint_oscillator);
