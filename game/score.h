// What the game's counters tell the player: the carrot counter, the score and record lines, the
// new hole's price and the game-over picture; the rules behind them run in the update, apart.
#pragma once

// The store holds at most 99 carrots: more is cut to 99.
void CapStore();
// Queues the carrot counter, red while the store is full.
void QueueCarrotCounter();
// The game ends once no rabbit belongs to any hole; once over, fade_clock climbs at a quarter of
// the frame time to 1.5, else it stays 0.
void DecideGameOver(float& fade_clock);
// Queues the game-over picture as fade_clock shows it: from 0.5 on, more opaque as it climbs.
void QueueGameOverFade(float fade_clock);
// What the record rule leaves for the record lines to show.
struct RecordState {
  bool holding;         // the player holds the record (a score above 0 that reaches it)
  unsigned char green;  // the green of the lines' red-to-yellow flicker while holding
};

// The record rule: a score above the record is stored in the record file (not in developer mode);
// while the player holds the record it follows the score, and the lines draw their flicker colour
// (one draw of the effects' stream, only then).
RecordState UpdateRecord();
// Queues the record and score lines (in the flicker colour while holding) and the new hole's price.
void QueueRecordLines(const RecordState& record);
