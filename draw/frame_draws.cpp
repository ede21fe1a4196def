// The frame's queue of draws: filled by the update as data, turned into GL by the draw.
#include "draw/frame_draws.h"

#include <GL/gl.h>

#include <cstdarg>
#include <utility>
#include <vector>

#include "draw/shapes.h"
#include "draw/gl_state.h"
#include "draw/text.h"
#include "math/vector3.h"

namespace {

// The draws of the frame being updated; emptied by every DrawQueued, lives for the whole run.
std::vector<FrameDraw> queued;

void BlendOver(bool on) {
  if (on) {
    GLState::Enable(GL_BLEND);
    GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLState::DepthMask(false);
  } else {
    GLState::DepthMask(true);
    GLState::Disable(GL_BLEND);
  }
}

// Each kind of draw, made into GL.
struct MakeDraw {
  void operator()(const Sprite& s) const { DrawSprite(s); }
  void operator()(const SpriteRun& run) const { DrawSprites(run.sprites); }
  void operator()(const BlendedSprites& run) const {
    BlendOver(true);
    GLState::BindTexture(run.picture);
    for (const Sprite& s : run.sprites) DrawSprite(s);
    BlendOver(false);
  }
  void operator()(const TextLine& line) const {
    GLState::Color(line.colour.r, line.colour.g, line.colour.b, line.colour.a);
    glPrintText(line.x, line.y, line.size, line.centred, "%s", line.text.c_str());
    GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
  void operator()(const FullScreenPicture& p) const {
    BlendOver(true);
    if (p.alpha > 0.0f) {
      GLState::Color(1.0f, 1.0f, 1.0f, p.alpha);
      GLState::BindTexture(p.picture);
      RenderOnViewport(p.scale, vector3f(p.x, p.y, 0.0f));
      GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    BlendOver(false);
  }
  void operator()(const BlendedSpan& span) const { BlendOver(span.on); }
  void operator()(const LayerDraw& draw) const {
    if (draw) draw();
  }
};

}  // namespace

void QueueDraw(FrameDraw draw) { queued.push_back(std::move(draw)); }

void QueueText(float x, float y, float size, bool centred, Rgba colour, char const* format, ...) {
  TextLine line;
  va_list args;
  va_start(args, format);
  line.text = FormatText(format, args);
  va_end(args);
  line.x = x;
  line.y = y;
  line.size = size;
  line.centred = centred;
  line.colour = colour;
  queued.push_back(std::move(line));
}

void DrawQueued() {
  // Taken out first: a draw that queues another (none does) would otherwise grow the loop's vector.
  std::vector<FrameDraw> draws;
  draws.swap(queued);
  // State changes wait for the draw that needs them, and quads under one state are drawn together
  // (draw/quad_batch.h); by the end GL holds every change and every draw.
  GLState::BeginDeferred();
  for (const FrameDraw& draw : draws) std::visit(MakeDraw{}, draw);
  GLState::EndDeferred();
  draws.clear();
  if (queued.empty()) queued.swap(draws);  // keeps the room for the next frame
}

int QueuedDraws() { return static_cast<int>(queued.size()); }

const std::vector<FrameDraw>& QueuedFrameDraws() { return queued; }
