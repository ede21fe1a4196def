// The game frame pass: one frame of play, advanced and drawn while the game screen is shown.
#pragma once

#include "gui/input_state.h"

// One game frame: UpdateGameFrame, then DrawGameFrame; called once per frame by the frame loop
// with the frame's input.
void Render(const InputSnapshot& in);

// The frame's update: advances the world by global_time, takes the frame's clicks and keys, and
// queues the frame's draws (draw/frame_draws.h), each holding what it shows at its point of the
// frame. Makes no GL call.
void UpdateGameFrame(const InputSnapshot& in);

// The frame's draw: makes the draws UpdateGameFrame queued, in order.
void DrawGameFrame();

// The field's part of the update, in the frame's order: the harvest, the carrots, finished
// rabbits leaving, the rabbits' steps, the eagles, and the eagles that join; their draws queued.
void UpdateWorld();
