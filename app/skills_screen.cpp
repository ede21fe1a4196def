// The skills shop, drawn while its flag is set: levels shown by the buttons, prices, purchases.
#include <GL/gl.h>

#include <cstdint>

#include "app/frame.h"
#include "app/screens.h"
#include "assets/texture_tables.h"
#include "audio/Sound.h"
#include "draw/text.h"
#include "game/world.h"
#include "gui/GUILab.h"
#include "gui/layouts.h"
#include "math/Oscillator.h"

namespace {

// One skill's row of the shop: its level, prices, pictures and button numbers.
struct ShopRow {
  std::int32_t* level;
  const std::int32_t* price_x1;
  const std::int32_t* price_x2;
  const unsigned int* pictures;  // greyed, full colour, large
  int buy_x1;
  int buy_x2;
  int tag_x1;
  int tag_x2;
  int arrow;
};

// In the order the prices are printed.
const ShopRow kRows[] = {
    {&Skill::speed, &Skill::speed_cost_x1, &Skill::speed_cost_x2, GUI::pu_speed, 6, 4, 37, 38, 27},
    {&Skill::build, &Skill::build_cost_x1, &Skill::build_cost_x2, GUI::pu_build, 9, 7, 46, 39, 28},
    {&Skill::evasion, &Skill::evasion_cost_x1, &Skill::evasion_cost_x2, GUI::pu_evasion, 12, 10, 45, 40,
     29},
    {&Skill::eval, &Skill::eval_cost_x1, &Skill::eval_cost_x2, GUI::pu_eval, 15, 13, 44, 41, 30},
    {&Skill::progeny, &Skill::progeny_cost_x1, &Skill::progeny_cost_x2, GUI::pu_progeny, 3, 1, 43, 42,
     31},
};

const int kCloseButton = 16;

// A shop layout with fewer than 46 buttons shows and sells what it has: every step skips the
// buttons that are missing, so a skill without its buy button simply can't be bought. Without a
// close button any click on no button closes the shop, so that the game can go on.
void SetIcon(int id, unsigned int icon) {
  if (GUILab::Button* b = skills.GetButton(id)) b->SetIcon(icon);
}
void SetHidden(int id, bool hidden) {
  if (GUILab::Button* b = skills.GetButton(id)) b->hidden = hidden;
}

bool CanBuyX1(const ShopRow& row) { return *row.level < 1 && n_carrots >= *row.price_x1; }
bool CanBuyX2(const ShopRow& row) { return *row.level < 2 && n_carrots >= *row.price_x2; }

// Whether clicking this button now would buy something.
bool PurchaseWouldSucceed(int id) {
  for (const ShopRow& row : kRows) {
    if (id == row.buy_x1) return CanBuyX1(row);
    if (id == row.buy_x2) return CanBuyX2(row);
  }
  return false;
}

void Buy(std::int32_t& level, std::int32_t new_level, std::int32_t price) {
  level = new_level;
  n_carrots = n_carrots - price;
  AudioEngine.spawn_dynamic(1, "powerup.wav", 2.0f);
}

void PriceLabel(int tag, std::int32_t price, float alpha) {
  GUILab::Button* b = skills.GetButton(tag);
  if (!b) return;
  if (n_carrots >= price) {
    glColor4f(0.0f, 1.0f, 0.0f, alpha);
  } else {
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  }
  glPrintText(b->position.x, b->position.y - 15.0f, 5, false, "(%d)", price);
}

}  // namespace

void SkillsScreen() {
  for (const ShopRow& row : kRows) {
    const std::int32_t L = *row.level;
    SetIcon(row.buy_x1, row.pictures[L >= 1 ? 1 : 0]);
    SetIcon(row.buy_x2, row.pictures[L == 2 ? 1 : 0]);
    SetHidden(row.tag_x1, L >= 1);
    SetHidden(row.tag_x2, L != 1);
    SetHidden(row.arrow, L == 0);
  }

  skills.Display();

  // The pulse of the affordable prices; keeps its phase between visits to the shop.
  static Oscillator signal(0.5f, 1.0f, 3.0f);
  signal.simulate();

  for (const ShopRow& row : kRows) {
    const std::int32_t L = *row.level;
    if (L < 1) {
      PriceLabel(row.tag_x1, *row.price_x1, signal.signal());
    } else if (L == 1) {
      PriceLabel(row.tag_x2, *row.price_x2, signal.signal());
    }
  }
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

  const int clicked = skills.Event(3);
  for (const ShopRow& row : kRows) {
    if (clicked == row.buy_x1 && CanBuyX1(row)) Buy(*row.level, 1, *row.price_x1);
    if (clicked == row.buy_x2 && CanBuyX2(row)) Buy(*row.level, 2, *row.price_x2);
  }
  if (clicked == kCloseButton) show_skills = false;
  if (!skills.GetButton(kCloseButton) && clicked == 0 && GUILab_inf::s_touch) show_skills = false;

  if (PurchaseWouldSucceed(skills.Event(1))) cursor = Cursor::skill;
}
