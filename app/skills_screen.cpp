// The skills shop screen, drawn while its flag is set: levels shown by the buttons, prices, clicks
// and the cursor over a purchase (what a purchase costs and does is game/shop's).
#include <GL/gl.h>

#include <cstdint>

#include "app/frame.h"
#include "app/screens.h"
#include "assets/texture_tables.h"
#include "audio/sound_table.h"
#include "draw/gl_state.h"
#include "draw/quad.h"
#include "draw/text.h"
#include "game/shop.h"
#include "game/world.h"
#include "gui/GUILab.h"
#include "gui/input_state.h"
#include "gui/layout_skills.h"
#include "gui/layouts.h"
#include "math/Oscillator.h"

namespace {

// One skill's row of the shop: what it sells, its pictures and its row of buttons.
struct ShopRow {
  const SkillOffer* offer;
  const unsigned int* pictures;  // greyed, full colour, large
  SkillsLayout::Row buttons;
};

// In the order the prices are printed.
const ShopRow kRows[] = {
    {&ShopOffer::kSpeed, GUI::pu_speed, SkillsLayout::kSpeed},
    {&ShopOffer::kBuild, GUI::pu_build, SkillsLayout::kBuild},
    {&ShopOffer::kEvasion, GUI::pu_evasion, SkillsLayout::kEvasion},
    {&ShopOffer::kEval, GUI::pu_eval, SkillsLayout::kEval},
    {&ShopOffer::kProgeny, GUI::pu_progeny, SkillsLayout::kProgeny},
};

// A shop layout with fewer than 46 buttons shows and sells what it has: every step skips the
// buttons that are missing, so a skill without its buy button simply can't be bought. Without a
// close button any click on no button closes the shop, so that the game can go on.
void SetIcon(int id, unsigned int icon) { SetButtonIcon(skills, id, icon); }
void SetHidden(int id, bool hidden) { SetButtonHidden(skills, id, hidden); }

// Whether clicking this button now would buy something.
bool PurchaseWouldSucceed(int id) {
  for (const ShopRow& row : kRows) {
    if (id == row.buttons.buy_x1) return CanBuySkill(*row.offer, 1);
    if (id == row.buttons.buy_x2) return CanBuySkill(*row.offer, 2);
  }
  return false;
}

void PriceLabel(int tag, std::int32_t price, float alpha) {
  GUILab::Button* b = skills.GetButton(tag);
  if (!b) return;
  if (CanAfford(price)) {
    GLState::Color(0.0f, 1.0f, 0.0f, alpha);
  } else {
    GLState::Color(1.0f, 0.0f, 0.0f, 1.0f);
  }
  glPrintText(b->position.x, b->position.y - 15.0f, 5, false, "(%d)", price);
}

// The carrot store, where the player sees it while choosing: a carrot tag with the count beside it
// in the shop's wood brown, at the top left over the layout.
void StoreLabel() {
  GLState::Enable(GL_BLEND);
  GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLState::Disable(GL_DEPTH_TEST);
  GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);
  GLState::BindTexture(carrot_pattern);
  GLState::PushMatrix();
  GLState::Translate(36.0f, 472.0f, 0.0f);
  TexturedQuad(6.0f, 13.0f, kPictureAsIs);
  GLState::PopMatrix();
  GLState::Enable(GL_DEPTH_TEST);
  GLState::Disable(GL_BLEND);
  GLState::Color(0.48f, 0.31f, 0.14f, 1.0f);
  glPrintText(46.0f, 462.0f, 6.0f, false, "x %d", game.n_carrots);
}

}  // namespace

void SkillsScreen(const InputSnapshot& in) {
  for (const ShopRow& row : kRows) {
    const std::int32_t L = *row.offer->level;
    SetIcon(row.buttons.buy_x1, row.pictures[L >= 1 ? 1 : 0]);
    SetIcon(row.buttons.buy_x2, row.pictures[L == 2 ? 1 : 0]);
    SetHidden(row.buttons.tag_x1, L >= 1);
    SetHidden(row.buttons.tag_x2, L != 1);
    SetHidden(row.buttons.arrow_x2, L == 0);
  }

  skills.Display();

  // The pulse of the affordable prices; keeps its phase between visits to the shop.
  Oscillator& signal = screens.shop_signal;
  signal.simulate();

  for (const ShopRow& row : kRows) {
    const std::int32_t level = PricedSkillLevel(*row.offer);
    if (level == 0) continue;
    const int tag = level == 1 ? row.buttons.tag_x1 : row.buttons.tag_x2;
    PriceLabel(tag, SkillPrice(*row.offer, level), signal.signal());
  }
  StoreLabel();
  GLState::Color(1.0f, 1.0f, 1.0f, 1.0f);

  const int clicked = skills.Event(GUILab::kClick);
  for (const ShopRow& row : kRows) {
    if (clicked == row.buttons.buy_x1 && BuySkill(*row.offer, 1)) PlaySound(GameSound::kPowerUp);
    if (clicked == row.buttons.buy_x2 && BuySkill(*row.offer, 2)) PlaySound(GameSound::kPowerUp);
  }
  if (clicked == SkillsLayout::kClose || in.esc_pressed) screens.show_skills = false;  // Esc closes as close does
  if (!skills.GetButton(SkillsLayout::kClose) && clicked == 0 && in.pressed) screens.show_skills = false;

  if (PurchaseWouldSucceed(skills.Event(GUILab::kHover))) screens.cursor = Cursor::skill;
}
