// The five one-time hints: the first condition met starts its picture, which flickers, then fades.
#include "game/hints.h"

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/frame_draws.h"
#include "game/holes.h"
#include "game/world.h"
#include "math/oscillator.h"
#include "math/frame_time.h"
#include "math/interpolation.h"

void HintsStep(float& game_tl, Oscillator& hint_oscillator) {
  // Counted until it has passed one second: a clock that stopped at exactly 1 would never let
  // a hint through.
  if (game_tl <= 1.0f) game_tl += frame_seconds;
  if (!game.run.developer_mode && game_tl > 1.0f && !game.game_over) {
    int k = -1;
    if (!game.run.show_hints[4] && !game.eagles.empty()) {
      k = 4;
    } else if (!game.run.show_hints[0]) {
      k = 0;
    } else if (!game.run.show_hints[1] && game.n_carrots >= 2 && SelectedHole() && SelectedHole()->count >= 2) {
      k = 1;
    } else if (!game.run.show_hints[2] && game.n_carrots >= 5) {
      k = 2;
    } else if (!game.run.show_hints[3] && game.n_carrots >= game.hole_price) {
      k = 3;
    }
    if (k >= 0 && !game.run.show_hint) {
      PlaySound(GameSound::kPowerUp);
      game.run.hint_id = k;
      game.run.hint_tl = 0.0f;
      game.run.show_hint = true;
    }
  }
  if (game.run.show_hint && game.run.hint_id >= 0 && game.run.hint_id < 5) {
    game.run.show_hints[game.run.hint_id] = true;
    game.run.hint_tl += frame_seconds;
    float a = RateInterpole(1.5f, 0.0f, GetRate(game.run.hint_tl, 6.0f));
    if (a > 1.0f) a = 1.0f;
    // Flickers for its first half second, then plainly visible while it fades.
    hint_oscillator.simulate();
    float v = hint_oscillator.signal() * a;
    if (game.run.hint_tl > 0.5f) v = a;
    if (a != 0.0f) {
      FullScreenPicture hint;
      hint.picture = GUI::hints[game.run.hint_id];
      hint.alpha = v;
      hint.scale = 0.4f;
      hint.y = 90.0f;
      QueueDraw(hint);
    }
    if (a == 0.0f) game.run.show_hint = false;
  }
}
