// Screen-to-world picking through the depth buffer. Never called by the game.
#pragma once

#include "math/vector3.h"

// The world point under window pixel (x, y) (y downwards) at the depth already drawn there.
vector3f GetOGLPos(int x, int y);
