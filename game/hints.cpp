// The five one-time hints: the first condition met starts its picture, which flickers, then fades.
#include "game/hints.h"

#include <GL/gl.h>

#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/GLES_VERTEX_ARRAY.h"
#include "draw/frame_draws.h"
#include "draw/gl_state.h"
#include "game/holes.h"
#include "game/world.h"
#include "math/Oscillator.h"
#include "math/frame_time.h"
#include "math/interpolation.h"
#include "math/vector3f.h"

// Hint state; zero at program start, kept for the whole run.
bool show_hints[5] = {false, false, false, false, false};
bool show_hint = false;
float hint_tl = 0.0f;
std::int32_t hint_id = 0;

void HintsStep(float& game_tl, Oscillator& hint_oscillator) {
  // Counted until it has passed one second: a clock that stopped at exactly 1 would never let
  // a hint through.
  if (game_tl <= 1.0f) game_tl += global_time;
  if (!developer_mode && game_tl > 1.0f && !game_over) {
    int k = -1;
    if (!show_hints[4] && !eagles.empty()) {
      k = 4;
    } else if (!show_hints[0]) {
      k = 0;
    } else if (!show_hints[1] && n_carrots >= 2 && selection && selection->count >= 2) {
      k = 1;
    } else if (!show_hints[2] && n_carrots >= 5) {
      k = 2;
    } else if (!show_hints[3] && n_carrots >= develop_cost) {
      k = 3;
    }
    if (k >= 0 && !show_hint) {
      PlaySound(GameSound::kPowerUp);
      hint_id = k;
      hint_tl = 0.0f;
      show_hint = true;
    }
  }
  if (show_hint && hint_id >= 0 && hint_id < 5) {
    show_hints[hint_id] = true;
    hint_tl += global_time;
    float a = RateInterpole(1.5f, 0.0f, GetRate(hint_tl, 6.0f));
    if (a > 1.0f) a = 1.0f;
    // Flickers for its first half second, then plainly visible while it fades.
    hint_oscillator.simulate();
    float v = hint_oscillator.signal() * a;
    if (hint_tl > 0.5f) v = a;
    if (a != 0.0f) {
      QueueDraw([v, picture = GUI::hints[hint_id]] {
        GLState::Enable(GL_BLEND);
        GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        GLState::DepthMask(false);
        GLState::Color(1.0f, 1.0f, 1.0f, v);
        GLState::BindTexture(picture);
        RenderOnViewport(0.4f, vector3f(0.0f, 90.0f, 0.0f));
        GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
        GLState::DepthMask(true);
        GLState::Disable(GL_BLEND);
      });
    }
    if (a == 0.0f) show_hint = false;
  }
}
