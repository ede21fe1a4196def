// The carrot counter, the score and record lines, the new hole's price and game over.
#include "game/score.h"

#include <cstdlib>

#include "assets/texture_tables.h"
#include "draw/frame_draws.h"
#include "game/holes.h"
#include "game/record_file.h"
#include "game/world.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "math/frame_time.h"
#include "math/random.h"

void CapStore() {
  if (game.n_carrots > 98) game.n_carrots = 99;
}

void QueueCarrotCounter() {
  const Rgba shown = game.n_carrots >= 99 ? Rgba{1.0f, 0.1f, 0.0f, 1.0f} : Rgba{};
  QueueText(60, 4, 4, false, shown, "x %d", game.n_carrots);
}

void DecideGameOver(float& fade_clock) {
  if (EstimateTotalRabbits() < 1) game.game_over = true;
  if (game.game_over) {
    fade_clock += frame_seconds * 0.25f;
    if (fade_clock > 1.5f) fade_clock = 1.5f;
  } else {
    fade_clock = 0.0f;
  }
}

void QueueGameOverFade(float fade_clock) {
  // Two seconds after the end the picture starts to show; it is opaque after six.
  FullScreenPicture fade;
  fade.picture = GUI::game_over;
  fade.alpha = fade_clock - 0.5f;
  QueueDraw(fade);
}

RecordState UpdateRecord() {
  if (game.user_score > game.run.user_record && !game.run.developer_mode) StoreRecord();
  RecordState record = {game.user_score >= game.run.user_record && game.user_score > 0, 0};
  if (record.holding) {
    game.run.user_record = game.user_score;
    // The record lines flicker between red and yellow while the player holds the record.
    record.green = static_cast<unsigned char>(RandomBelow(effects_random, 255));
  }
  return record;
}

void QueueRecordLines(const RecordState& record) {
  // The two lines sit on the board, wherever the layout places it (it stands where no eagle flies
  // over it): 25 units left of its centre, 5 above and 16 below. A layout without a board shown
  // (missing, or hidden) gets the lines at their own place, (445, 479) and (445, 458).
  const GUILab::Button* board = gui.GetButton(InterfaceLayout::kBoard);
  if (board && board->hidden) board = nullptr;
  const float board_x = board ? board->position.x : 470.0f, board_y = board ? board->position.y : 474.0f;
  const bool price = SelectedHole() && SelectedHole()->count > 0;
  const bool affordable = game.n_carrots >= game.hole_price;
  // While holding, the lines flicker between red and yellow; the price is red when unaffordable.
  const Rgba lines = record.holding ? Rgba{1.0f, static_cast<float>(record.green) / 255.0f, 0.0f, 1.0f} : Rgba{};
  QueueText(board_x - 25.0f, board_y + 5.0f, 4, false, lines, "record: %d", game.run.user_record);
  QueueText(board_x - 25.0f, board_y - 16.0f, 4, false, lines, "score: %d", game.user_score);
  if (price) {
    QueueText(260, 4, 4, false, affordable ? Rgba{} : Rgba{1.0f, 0.0f, 0.0f, 1.0f}, "(%d)", game.hole_price);
  }
}
