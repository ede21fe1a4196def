// What the game's counters tell the player: the carrot counter, the score and record lines, the
// new hole's price and the game-over picture.
#pragma once

// The carrot counter: the store is capped at 99, shown red when capped.
void CarrotCounter();
// The game ends once no rabbit belongs to any hole; the game-over picture fades in on go_tl.
void GameOverStep(float& go_tl);
// Record and score lines (flickering while the player holds the record) and the new hole's price.
void RecordStep();
