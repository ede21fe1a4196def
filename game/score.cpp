// The carrot counter, the score and record lines, the new hole's price and game over.
#include "game/score.h"

#include <GL/gl.h>

#include <cstdlib>

#include "assets/texture_tables.h"
#include "draw/GLES_VERTEX_ARRAY.h"
#include "draw/gl_state.h"
#include "draw/text.h"
#include "game/holes.h"
#include "game/record_file.h"
#include "game/world.h"
#include "gui/layout_interface.h"
#include "gui/layouts.h"
#include "math/frame_time.h"
#include "math/vector3f.h"

void CarrotCounter() {
  if (n_carrots > 98) {
    n_carrots = 99;
    GLState::Color(1.0f, 0.1f, 0.0f, 1.0f);
  }
  glPrintText(60, 4, 4, false, "x %d", n_carrots);
  GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void GameOverStep(float& go_tl) {
  if (EstimateTotalRabbits() < 1) game_over = true;
  GLState::Enable(GL_BLEND);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLState::DepthMask(false);
  if (game_over) {
    go_tl += global_time * 0.25f;
    if (go_tl > 1.5f) go_tl = 1.5f;
  } else {
    go_tl = 0.0f;
  }
  // Two seconds after the end the picture starts to show; it is opaque after six.
  if (go_tl > 0.5f) {
    GLState::Color(1.0f, 1.0f, 1.0f, go_tl - 0.5f);
    GLState::BindTexture(GUI::game_over);
    RenderOnViewport(1.0f, vector3f(0.0f, 0.0f, 0.0f));
    GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
  GLState::DepthMask(true);
  GLState::Disable(GL_BLEND);
}

void RecordStep() {
  if (user_score > user_record && !developer_mode) StoreRecord();
  if (user_score >= user_record && user_score > 0) {
    user_record = user_score;
    // The record lines flicker between red and yellow while the player holds the record.
    GLState::ColorBytes(255, static_cast<GLubyte>(rand() % 255), 0, 255);
  }
  // The two lines sit on the board, wherever the layout places it (it stands where no eagle flies
  // over it): 25 units left of its centre, 5 above and 16 below. A layout without a board shown
  // (missing, or hidden) gets the lines at their own place, (445, 479) and (445, 458).
  const GUILab::Button* board = gui.GetButton(InterfaceLayout::kBoard);
  if (board && board->hidden) board = nullptr;
  const float board_x = board ? board->position.x : 470.0f, board_y = board ? board->position.y : 474.0f;
  glPrintText(board_x - 25.0f, board_y + 5.0f, 4, false, "record: %d", user_record);
  glPrintText(board_x - 25.0f, board_y - 16.0f, 4, false, "score: %d", user_score);
  if (selection && selection->count > 0) {
    if (n_carrots >= develop_cost) {
      GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      GLState::Color(1.0f, 0.0f, 0.0f, 1.0f);
    }
    glPrintText(260, 4, 4, false, "(%d)", develop_cost);
  }
  GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
}
