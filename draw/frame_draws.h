// The draws of one frame: what the update says to draw, as data, made into GL afterwards in the order queued.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "draw/sprite.h"

// Why a queue: the game's frame is an update that makes no GL call, then a draw that only reads
// what the update left. The update queues each draw at the point where the frame has always made
// it, holding a copy of what it shows (a picture's place, a text, a layout's buttons as they
// stand then), so a later step of the same update can't change what an earlier draw shows; the
// draw then makes them all, in that order, and the window comes out as before.

// A colour, each channel 0 to 1.
struct Rgba {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// A line of bitmap-font text in layout space (glPrintText's place, size and centring), already
// formatted; drawn in its colour, then the colour is opaque white again.
struct TextLine {
  float x = 0.0f, y = 0.0f, size = 0.0f;
  bool centred = false;
  std::string text;
  Rgba colour;
};

// A picture over the whole viewport at a scale, moved by (x, y) layout units, blended at an alpha
// over what is drawn, in a span of its own that writes no depth. At an alpha of 0 or less nothing
// shows, but the span is still made, so the GL state after it is the same either way.
struct FullScreenPicture {
  unsigned int picture = 0;
  float alpha = 1.0f;
  float scale = 1.0f;
  float x = 0.0f, y = 0.0f;
};

// The start (on) or the end of a span of draws blended over what is drawn, writing no depth.
struct BlendedSpan {
  bool on = true;
};

// Sprites drawn as one run, grouped by picture where that cannot change a pixel (DrawSprites).
struct SpriteRun {
  std::vector<Sprite> sprites;
};

// Sprites of one picture drawn one after another in a blended span of their own.
struct BlendedSprites {
  unsigned int picture = 0;
  std::vector<Sprite> sprites;
};

// A draw made by a drawing layer of its own (a layout's buttons, particle frames): gui/ and fx/
// draw with GL themselves; the game and the screens queue only the data kinds above. It runs
// while the state copy defers (draw/gl_state.h): a GL call of its own that draws (glBegin) comes
// after GLState::Apply().
using LayerDraw = std::function<void()>;

using FrameDraw = std::variant<Sprite, SpriteRun, BlendedSprites, TextLine, FullScreenPicture, BlendedSpan, LayerDraw>;

// Appends a draw; nothing is drawn and no GL call is made.
void QueueDraw(FrameDraw draw);

// Appends a line of text formatted printf-style, in the colour given.
void QueueText(float x, float y, float size, bool centred, Rgba colour, char const* format, ...)
    __attribute__((format(printf, 6, 7)));

// Makes every queued draw in the order queued, then empties the queue.
void DrawQueued();

// How many draws wait in the queue.
int QueuedDraws();

// The draws waiting in the queue, oldest first, for a caller that checks what a step said to draw.
const std::vector<FrameDraw>& QueuedFrameDraws();
