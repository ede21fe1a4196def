// How busy the game is: the conditions the stress replay reaches and holds, and a line describing them.
#pragma once

#include <string>

// Every burrow built and full (as many rabbits as it holds, counting its own out in the field),
// at least 60 rabbits out and at least 20 eagles.
bool StressReached();

// The counts behind it, and the live effects and bursts, on one line.
std::string DescribeStress();

// Live one-shot effects and carrot bursts right now.
int LiveEffects();
int LiveBursts();
