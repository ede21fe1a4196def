// The game frame pass: one frame of play, advanced and drawn while the game screen is shown.
#pragma once

// Advances the world by global_time and draws it; called once per frame by the frame loop.
void Render();
