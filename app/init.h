// Start-up: the one-time set-up that runs before the main loop.
#pragma once

void init();
