// The saved game "game.bin": a game in progress as bytes, and back, refusing what no game can reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world.h"

// The file: a 16-byte header, then the game.
//   0  "TRBG"                        what the file is
//   4  version, 32-bit               kSaveVersion
//   8  length of the game, 32-bit    bytes after the header
//  12  CRC-32 of the game's bytes    (math/crc32.h)
//  16  the game: little-endian 32-bit numbers, IEEE floats and one byte per flag, in the order of
//      SaveFields in save_format.cpp; lists as their length, then their elements; references as
//      the game holds them (a hole's or carrot's index, -1 for none; a rabbit's serial, 0 for none).
// The best score is not in it: that is "dat.bin"'s; nor where the holes stand, which start-up
// takes from the layout. Neither is what only shows (the effect pool, the click effect, the
// textures a rabbit last chose): it starts afresh.
constexpr std::uint32_t kSaveVersion = 1;
constexpr std::size_t kSaveHeaderSize = 16;

// The longest list of each kind a save may hold, far past any game (a full field of burrows holds
// 63 rabbits): a save that claims more is refused before anything is made for it.
constexpr std::uint32_t kSaveMaxRabbits = 1024;
constexpr std::uint32_t kSaveMaxEagles = 1024;
constexpr std::uint32_t kSaveMaxIgnored = 1024;  // rabbits one eagle has let go this pass
constexpr std::uint32_t kSaveMaxBursts = 1024;
constexpr std::uint32_t kSaveMaxBurstCarrots = 3;  // the most carrots a burst flies (eval 2)
constexpr std::size_t kSaveMaxBytes = 8u << 20;    // larger than the longest lists above need

// The game as the bytes of "game.bin". `state` must be a whole game (ten carrots, a level for every
// skill).
std::vector<unsigned char> WriteSave(const GameState& state);

// Reads a saved game. On success *out holds it (its `run` too, but for the record and the holes'
// places, which *out keeps) and the result is true; otherwise *out is as it was and *why says what was wrong, e.g.
// "is version 7; the game reads version 1" or "rabbit 3: home 9 is out of range (-1 to 6)". An
// eagle's target that names no rabbit of the save is kept: it is no rabbit, as in the game.
// Reading makes the game's entities, which draw from the random streams and count rabbits: what
// that changes in the game being played is put back.
bool ReadSave(const unsigned char* bytes, std::size_t size, GameState* out, std::string* why);
