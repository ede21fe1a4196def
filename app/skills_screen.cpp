// The skills shop screen, shown while its flag is set (it acts and queues its draws): levels shown by the buttons, prices, clicks
// and the cursor over a purchase (what a purchase costs and does is game/shop's).
#include <cstdint>

#include "app/frame.h"
#include "app/screens.h"
#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/frame_draws.h"
#include "draw/sprite.h"
#include "game/shop.h"
#include "game/skill_table.h"
#include "game/world.h"
#include "gui/input_state.h"
#include "gui/layout.h"
#include "gui/layout_skills.h"
#include "gui/layouts.h"
#include "math/oscillator.h"

namespace {

// A shop layout short of some of its buttons shows and sells what it has: every step skips the
// buttons that are missing, so a skill without its buy button simply can't be bought. Without a
// close button any click on no button closes the shop, so that the game can go on.
void SetIcon(int id, unsigned int icon) { SetButtonIcon(skills, id, icon); }
void SetHidden(int id, bool hidden) { SetButtonHidden(skills, id, hidden); }

// Whether clicking this button now would buy something.
bool PurchaseWouldSucceed(int id) {
  for (const SkillRow& row : kSkillTable) {
    if (id == row.buttons.buy_x1) return CanBuySkill(row, 1);
    if (id == row.buttons.buy_x2) return CanBuySkill(row, 2);
  }
  return false;
}

void PriceLabel(int tag, std::int32_t price, float alpha) {
  const GUILab::Button* b = skills.GetButton(tag);
  if (!b) return;
  const Rgba colour = CanAfford(price) ? Rgba{0.0f, 1.0f, 0.0f, alpha} : Rgba{1.0f, 0.0f, 0.0f, 1.0f};
  QueueText(b->position.x, b->position.y - 15.0f, 5, false, colour, "(%d)", price);
}

// The carrot store, where the player sees it while choosing: a carrot tag with the count beside it
// in the shop's wood brown, at the top left over the layout.
void StoreLabel() {
  Sprite tag;
  tag.picture = carrot_pattern;
  tag.x = 36.0f;
  tag.y = 472.0f;
  tag.half_width = 6.0f;
  tag.half_height = 13.0f;
  QueueDraw(BlendedSprites{carrot_pattern, {tag}});
  QueueText(46.0f, 462.0f, 6.0f, false, Rgba{0.48f, 0.31f, 0.14f, 1.0f}, "x %d", game.n_carrots);
}

}  // namespace

void SkillsScreen(const InputSnapshot& in) {
  for (const SkillRow& row : kSkillTable) {
    const std::int32_t L = SkillLevel(row);
    SetIcon(row.buttons.buy_x1, SkillPictures(row)[L >= 1 ? 1 : 0]);
    SetIcon(row.buttons.buy_x2, SkillPictures(row)[L == 2 ? 1 : 0]);
    SetHidden(row.buttons.tag_x1, L >= 1);
    SetHidden(row.buttons.tag_x2, L != 1);
    SetHidden(row.buttons.arrow_x2, L == 0);
  }

  QueueLayoutDisplay(skills);

  // The pulse of the affordable prices; keeps its phase between visits to the shop.
  Oscillator& signal = screens.shop_signal;
  signal.simulate();

  for (const SkillRow& row : kSkillTable) {
    const std::int32_t level = PricedSkillLevel(row);
    if (level == 0) continue;
    const int tag = level == 1 ? row.buttons.tag_x1 : row.buttons.tag_x2;
    PriceLabel(tag, SkillPrice(row, level), signal.signal());
  }
  StoreLabel();

  const int clicked = skills.Event(GUILab::kClick);
  for (const SkillRow& row : kSkillTable) {
    if (clicked == row.buttons.buy_x1 && BuySkill(row, 1)) PlaySound(GameSound::kPowerUp);
    if (clicked == row.buttons.buy_x2 && BuySkill(row, 2)) PlaySound(GameSound::kPowerUp);
  }
  if (clicked == SkillsLayout::kClose || in.esc_pressed) screens.show_skills = false;  // Esc closes as close does
  if (!skills.GetButton(SkillsLayout::kClose) && clicked == 0 && in.pressed) screens.show_skills = false;

  if (PurchaseWouldSucceed(skills.Event(GUILab::kHover))) screens.cursor = Cursor::skill;
}
