// The carrot counter, the score and record lines, the new hole's price and game over.
#include "game/score.h"

#include <GL/gl.h>

#include <cstdlib>

#include "assets/texture_tables.h"
#include "draw/GLES_VERTEX_ARRAY.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "draw/text.h"
#include "game/holes.h"
#include "game/record_file.h"
#include "game/world.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "math/frame_time.h"
#include "math/random.h"
#include "math/vector3f.h"

void CarrotCounter() {
  const bool full = game.n_carrots > 98;
  if (full) game.n_carrots = 99;
  QueueDraw([full, count = game.n_carrots] {
    if (full) GLState::Color(1.0f, 0.1f, 0.0f, 1.0f);
    glPrintText(60, 4, 4, false, "x %d", count);
    GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
  });
}

void GameOverStep(float& go_tl) {
  if (EstimateTotalRabbits() < 1) game.game_over = true;
  if (game.game_over) {
    go_tl += global_time * 0.25f;
    if (go_tl > 1.5f) go_tl = 1.5f;
  } else {
    go_tl = 0.0f;
  }
  QueueDraw([shown = go_tl] {
    GLState::Enable(GL_BLEND);
    GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLState::DepthMask(false);
    // Two seconds after the end the picture starts to show; it is opaque after six.
    if (shown > 0.5f) {
      GLState::Color(1.0f, 1.0f, 1.0f, shown - 0.5f);
      GLState::BindTexture(GUI::game_over);
      RenderOnViewport(1.0f, vector3f(0.0f, 0.0f, 0.0f));
      GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    GLState::DepthMask(true);
    GLState::Disable(GL_BLEND);
  });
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
  const bool affordable = game.n_carrots >= game.develop_cost;
  QueueDraw([=, holding = record.holding, green = record.green, best = game.run.user_record, score = game.user_score,
             cost = game.develop_cost] {
    if (holding) GLState::ColorBytes(255, green, 0, 255);
    glPrintText(board_x - 25.0f, board_y + 5.0f, 4, false, "record: %d", best);
    glPrintText(board_x - 25.0f, board_y - 16.0f, 4, false, "score: %d", score);
    if (price) {
      if (affordable) {
        GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
      } else {
        GLState::Color(1.0f, 0.0f, 0.0f, 1.0f);
      }
      glPrintText(260, 4, 4, false, "(%d)", cost);
    }
    GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
  });
}

void RecordStep() { QueueRecordLines(UpdateRecord()); }
