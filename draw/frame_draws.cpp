// The frame's queue of draws: filled by the update, emptied by the draw.
#include "draw/frame_draws.h"

#include <utility>
#include <vector>

namespace {

// The draws of the frame being updated; emptied by every DrawQueued, lives for the whole run.
std::vector<QueuedDraw> queued;

}  // namespace

void QueueDraw(QueuedDraw draw) { queued.push_back(std::move(draw)); }

void DrawQueued() {
  // Taken out first: a draw that queues another (none does) would otherwise grow the loop's vector.
  std::vector<QueuedDraw> draws;
  draws.swap(queued);
  for (QueuedDraw& draw : draws) draw();
  draws.clear();
  if (queued.empty()) queued.swap(draws);  // keeps the room for the next frame
}

int QueuedDraws() { return static_cast<int>(queued.size()); }
