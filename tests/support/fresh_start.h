// A fresh start for the tests: the state a new process starts from, start-up in a data folder, and
// the first game of a run, shared by the world and game fixtures, the screen tests and the replays.
#pragma once

#include <string>
#include <vector>

// Every entry of the start-up texture tables, in table order, with a readable name.
struct TableEntry {
  std::string name;
  unsigned int* slot;
};
std::vector<TableEntry> AllTableEntries();

// Puts every texture table back to 0 and empties the world (eagles, rabbits, carrots), as a fresh
// process has them, then runs init() in `dir` (the current directory stays there). False, with
// nothing started, when `dir` cannot be entered.
bool StartGameIn(const std::string& dir);

// The first game of a fresh run on the in-game layout already loaded: a generator seeded with
// `seed`, the start-of-run tuning values, the pointer up in the window's corner, the holes on
// their layout blocks and a new field.
void StartFreshGame(unsigned seed);
