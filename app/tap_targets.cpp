// The targets of each screen for a finger's tap, and the pointer moved to the one a tap reaches.
#include "app/tap_targets.h"

#include "app/menu_screen.h"
#include "game/skill_table.h"
#include "game/tools.h"
#include "gui/layout_credits.h"
#include "gui/layout_help.h"
#include "gui/layout_menu.h"
#include "gui/layout_skills.h"
#include "gui/layouts.h"
#include "gui/screen_state.h"

std::vector<TapTarget> ScreenTapTargets() {
  std::vector<TapTarget> out;
  if (screens.show_menu) {
    using namespace MenuLayout;
    // Hidden ones are not there to tap: the quit of a page, the new game with no game going.
    AddButtonTargets(menu, {kQuit, kPlay, kCredits, kRabbit, kNewGame}, false, out);
  } else if (screens.show_skills) {
    std::vector<int> ids = {SkillsLayout::kClose};
    for (const SkillRow& skill : kSkillTable) {
      ids.push_back(skill.buttons.buy_x1);
      ids.push_back(skill.buttons.buy_x2);
    }
    AddButtonTargets(skills, ids, false, out);
  } else if (screens.show_credits) {
    AddButtonTargets(credits, {CreditsLayout::kClose, CreditsLayout::kWebPage}, true, out);  // the line is a hot spot
  } else if (screens.show_helps) {
    AddButtonTargets(helps, {HelpLayout::kClose}, false, out);
  } else {
    GameTapTargets(out);
  }
  return out;
}

bool ReachForTapTarget(const PictureBox& box, float pixels_per_css_px, float& pointer_x, float& pointer_y) {
  if (box.width <= 0 || box.height <= 0 || !(pixels_per_css_px > 0)) return false;
  // The tap in layout units, unrounded, and a unit's size in CSS pixels along each axis.
  const float x = (pointer_x - static_cast<float>(box.x)) * 512.0f / static_cast<float>(box.width);
  const float y = 512.0f - (pointer_y - static_cast<float>(box.top)) * 512.0f / static_cast<float>(box.height);
  const float across = static_cast<float>(box.width) / 512.0f / pixels_per_css_px;
  const float up = static_cast<float>(box.height) / 512.0f / pixels_per_css_px;
  const std::vector<TapTarget> targets = ScreenTapTargets();
  const int i = TargetForTap(targets, x, y, across, up, kTapReachCssPixels);
  if (i < 0) return false;
  const TapTarget& t = targets[static_cast<std::size_t>(i)];
  if (x >= t.x0 && x <= t.x1 && y >= t.y0 && y <= t.y1) return false;  // hit as it is
  float nx = x, ny = y;
  // Two units in from the edges: inside by every hit test's truncation of the pointer.
  NearestPointInside(t, 2.0f, nx, ny);
  pointer_x = static_cast<float>(box.x) + nx * static_cast<float>(box.width) / 512.0f;
  pointer_y = static_cast<float>(box.top) + (512.0f - ny) * static_cast<float>(box.height) / 512.0f;
  return true;
}
