// The game frame pass: one frame of play, advanced and drawn while the game screen is shown.
#pragma once

#include "gui/input_state.h"

// The game's frame, called once per frame by the frame loop with the frame's input while the game
// is shown: advances the world by frame_seconds, takes the frame's clicks and keys, and
// queues the frame's draws (draw/frame_draws.h), each holding what it shows at its point of the
// frame. Makes no GL call.
void UpdateGameFrame(const InputSnapshot& in);
// The frame loop draws them (DrawQueued) after the click effect and the cursor have queued theirs.

// The field's part of the update, in the frame's order: the harvest, the carrots, finished
// rabbits leaving, the rabbits' steps, the eagles, and the eagles that join; their draws queued.
void UpdateWorld();
