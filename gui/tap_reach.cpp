// The nearest target of a tap that hits none: distances to the targets' edges on the screen.
#include "gui/tap_reach.h"

#include <algorithm>
#include <cmath>

namespace {
// How far (x, y) lies outside the target along each axis, in layout units; 0 inside.
float Outside(float v, float lo, float hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0f); }

bool Holds(const TapTarget& t, float x, float y) { return x >= t.x0 && x <= t.x1 && y >= t.y0 && y <= t.y1; }

float Towards(float v, float lo, float hi, float margin) {
  if (hi - lo < 2.0f * margin) return (lo + hi) * 0.5f;
  return std::min(std::max(v, lo + margin), hi - margin);
}
}  // namespace

int TargetForTap(const std::vector<TapTarget>& targets, float x, float y, float px_across, float px_up,
                 float reach_px) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (Holds(targets[i], x, y)) return static_cast<int>(i);
  }
  int best = -1;
  float best_px = reach_px;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const TapTarget& t = targets[i];
    const float dx = Outside(x, t.x0, t.x1) * px_across, dy = Outside(y, t.y0, t.y1) * px_up;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < best_px || (best < 0 && d <= reach_px)) {  // of two as near, the first
      best = static_cast<int>(i);
      best_px = d;
    }
  }
  return best;
}

void AddButtonTargets(GUILab& layout, const std::vector<int>& ids, bool hidden_too, std::vector<TapTarget>& out) {
  for (int id : ids) {
    const GUILab::Button* b = layout.GetButton(id);
    if (!b || (b->hidden && !hidden_too)) continue;
    const float w = std::fabs(b->half_width), h = std::fabs(b->half_height);
    out.push_back({b->position.x - w, b->position.y - h, b->position.x + w, b->position.y + h});
  }
}

void NearestPointInside(const TapTarget& target, float margin, float& x, float& y) {
  x = Towards(x, target.x0, target.x1, margin);
  y = Towards(y, target.y0, target.y1, margin);
}
