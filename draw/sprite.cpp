// Sprites: one picture moved, turned and scaled onto a quad, and runs of them grouped by picture.
#include "draw/sprite.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "draw/drawing_order.h"
#include "draw/gl_state.h"

namespace {

// The box in the sprites' shared space around every pixel the sprite can touch: the quad turned
// any way fits in the circle through its corners.
PictureDraw BoxOf(const Sprite& s) {
  float w = std::fabs(s.half_width * s.scale_x), h = std::fabs(s.half_height * s.scale_y);
  if (s.angle != 0.0f) w = h = std::sqrt(w * w + h * h);
  return {s.picture, s.x - w, s.y - h, s.x + w, s.y + h};
}

}  // namespace

void DrawSprite(const Sprite& s) {
  GLState::BindTexture(s.picture);
  GLState::Color(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
  GLState::PushMatrix();
  GLState::Translate(s.x, s.y, 0.0f);
  // A turn by nothing and a scale by one are left out: neither would change the matrix.
  if (s.angle != 0.0f) GLState::Rotate(s.angle, 0.0f, 0.0f, 1.0f);
  if (s.scale_x != 1.0f || s.scale_y != 1.0f) GLState::Scale(s.scale_x, s.scale_y, 1.0f);
  VisibleTexturedQuad(s.picture, s.half_width, s.half_height, s.lie);
  GLState::PopMatrix();
  GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawSprites(const std::vector<Sprite>& sprites) {
  std::vector<PictureDraw> draws;
  draws.reserve(sprites.size());
  for (const Sprite& s : sprites) draws.push_back(BoxOf(s));
  // Sprites of one colour in a row are one run of quads (draw/quad.h): the colour, set for each
  // sprite, is the run's at every quad, and white again between them changes nothing it decided.
  QuadRun run;
  const float* run_colour = nullptr;  // the open run's colour; none open yet
  for (int i : GroupedDrawingOrder(draws)) {
    const Sprite& s = sprites[static_cast<std::size_t>(i)];
    if (!run_colour || std::memcmp(run_colour, s.colour, sizeof s.colour) != 0) {
      if (run_colour) EndQuadRun(run);
      GLState::Color(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
      run = BeginQuadRun();
      run_colour = s.colour;
    }
    DrawSprite(s);
  }
  if (run_colour) EndQuadRun(run);
}
