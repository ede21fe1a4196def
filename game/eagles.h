// The eagles' shared rules: which rabbit may still be chosen, and dropping a rabbit from every eagle.
#pragma once

#include "game/world.h"

// The rabbit may be chosen as a target: it exists, is neither caught nor finished, and no eagle
// already has it. A bait can be chosen.
bool ValidateTarget(Rabbit* rabbit);

// The eagles' patrol speed for the score reached: it rises with the score from the slowest to the
// fastest; a dive is a multiple of it.
void PaceEagles();

// Every eagle whose target is this rabbit lets go of it.
void EraseTarget(Rabbit* rabbit);
