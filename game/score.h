// What the player is told: carrot counter, record file, score lines, game-over picture and hints.
#pragma once

#include <cstddef>
#include <cstdint>

struct Oscillator;

// Hint state; zero at program start and kept for the whole run (a new game keeps it).
extern bool show_hints[5];   // hint k has been shown in this run
extern bool show_hint;       // a hint is on the screen now
extern float hint_tl;        // seconds since the current hint appeared
extern std::int32_t hint_id; // the current hint, 0..4

// The record held in the bytes of a "dat.bin": its first 4 bytes, little-endian; false when there
// are fewer than 4.
bool ParseRecord(const unsigned char* bytes, std::size_t size, std::int32_t* record);
// user_record from "dat.bin" (4 bytes, little-endian); 0 when the file is missing or short.
void ReadRecord();
// user_record = user_score, written to "dat.bin" by replacing the file whole. When it can't be
// written the old file stays as it was and the record lives on in memory.
void StoreRecord();

// The carrot counter: the store is capped at 99, shown red when capped.
void CarrotCounter();
// The game ends once no rabbit belongs to any hole; the game-over picture fades in on go_tl.
void GameOverStep(float& go_tl);
// Record and score lines (flickering while the player holds the record) and the new hole's price.
void RecordStep();
// The five one-time hints, after the game has run for a second (game_tl), one at a time.
void HintsStep(float& game_tl, Oscillator& hint_oscillator);
