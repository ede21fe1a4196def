// What the game's counters tell the player: the carrot counter, the score and record lines, the
// new hole's price and the game-over picture.
#pragma once

// The carrot counter: the store is capped at 99, shown red when capped.
void CarrotCounter();
// The game ends once no rabbit belongs to any hole; the game-over picture fades in on go_tl.
void GameOverStep(float& go_tl);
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
// The record rule, then its lines.
void RecordStep();
