// The windowed mode's place on the screen, from the screen's size and the frame's widths.
#include "app/window_frame.h"

#include <algorithm>

int FrameOrigin(int screen, int inside, long before, long after) {
  const int frame = inside + static_cast<int>(before + after);
  if (frame <= screen) return std::max(0, std::min(200, screen - frame));
  return -static_cast<int>(before);
}
