// A tap on a touch screen that hits no target takes the nearest one within a finger's reach.
#pragma once

#include <vector>

#include "gui/layout.h"

// A target's rectangle in layout units (512 x 512, y up): a button, a carrot, a burrow, a band.
struct TapTarget {
  float x0, y0, x1, y1;
};

// The layout's buttons of these numbers as targets, the hidden ones too when `hidden_too` (an
// invisible hot spot); a number the layout lacks is skipped.
void AddButtonTargets(GUILab& layout, const std::vector<int>& ids, bool hidden_too, std::vector<TapTarget>& out);

// Which target a tap at layout point (x, y) takes: the first one that holds the point; when none
// does, the one whose edge lies nearest, if that edge is within reach_px; else -1. Distances are
// measured on the screen, where a layout unit is px_across pixels wide and px_up high (the
// picture is 16:9, so a unit is wider than it is high): reach is the same in every direction.
int TargetForTap(const std::vector<TapTarget>& targets, float x, float y, float px_across, float px_up,
                 float reach_px);

// The point inside a target nearest to (x, y), kept `margin` units in from its edges (its centre
// along an axis where it is narrower than twice that), so that the pointer moved there lies inside
// it by every hit test's rounding.
void NearestPointInside(const TapTarget& target, float margin, float& x, float& y);

// The reach of a finger, in CSS pixels: a tap this near a target's edge takes it.
constexpr float kTapReachCssPixels = 22.0f;
