// The draws of one frame, queued while the game updates and made afterwards in the order queued.
#pragma once

#include <functional>

// Why a queue: the game's frame is an update that makes no GL call, then a draw that only reads
// what the update left. The update queues each draw at the point where the frame has always made
// it, holding a copy of what it shows (a picture's place, a text, a layout's buttons as they
// stand then), so a later step of the same update can't change what an earlier draw shows; the
// draw then makes them all, in that order, and the window comes out as before.
using QueuedDraw = std::function<void()>;

// Appends a draw; nothing is drawn and no GL call is made.
void QueueDraw(QueuedDraw draw);

// Makes every queued draw in the order queued, then empties the queue.
void DrawQueued();

// How many draws wait in the queue.
int QueuedDraws();
