// A seeded game's first draws as text: what the desktop and the browser build must both give.
#pragma once

#include <string>

// For seeds 7 and 11: SeedGame, then a new game; the field planted (each carrot's x and regrow
// time), then three new rabbits' phases, three new eagles' side, wait and wing phase, and the
// effects' first draws, one line each. Needs no window, no GL and no data.
std::string SeededGameText();
