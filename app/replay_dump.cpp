// The game's state as readable text, the replays' record of where a game ended.
#include "app/replay.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "app/frame.h"
#include "game/hints.h"
#include "game/skill_table.h"
#include "game/world.h"

namespace {

// Fixed-point text with the given number of decimals. With 2 decimals, -0.004 first prints as
// "-0.00" and comes back as "0.00", while -0.01 keeps its sign.
std::string Num(float v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  std::string s = buf;
  // A value that rounds to zero prints without its sign, whichever side it came from.
  bool zero = true;
  // One digit from 1 to 9 is enough to clear the flag, and so is a letter, so "-inf" keeps its
  // minus.
  for (char c : s) zero = zero && (c == '-' || c == '0' || c == '.');
  if (zero && s[0] == '-') s.erase(0, 1);
  return s;
}

// The match is by address, so the pointer must point into game.rabbits itself: a copy of a rabbit,
// or null, gives -1.
int RabbitIndex(const Rabbit* r) {
  int i = 0;
  for (const Rabbit& x : game.rabbits) {
    if (&x == r) return i;
    ++i;
  }
  return -1;
}

}  // namespace

// Only reads state. It still works after EndReplay, which leaves the game, the screens and the
// list of sounds as they were. Flags print as 0 or 1.
std::string DumpGameState(int decimals) {
  std::ostringstream o;
  auto n = [decimals](float v) { return Num(v, decimals); };
  o << "screens menu " << screens.show_menu << " skills " << screens.show_skills << " credits " << screens.show_credits
    << " helps " << screens.show_helps << "\n";
  o << "carrots " << game.n_carrots << " score " << game.user_score << " record " << game.run.user_record << "\n";
  o << "predators " << game.n_predator << " evasion " << game.run.evasion_chance << " develop_cost " << game.hole_price
    << " mode " << game.run.mode << " game_over " << game.game_over << " developer " << game.run.developer_mode << "\n";
  o << "skills";
  for (const SkillRow& skill : kSkillTable) o << " " << skill.name << " " << SkillLevel(skill);
  o << "\n";
  o << "selection " << game.selection << "\n";
  for (int i = 0; i < kHoleCount; ++i) {
    o << "hole " << i << " state " << game.holes[i].state << " count " << game.holes[i].count << " progress "
      << n(game.holes[i].progress) << "\n";
  }
  for (std::size_t i = 0; i < game.carrots.size(); ++i) {
    const Carrot& c = game.carrots[i];
    o << "carrot " << i << " x " << n(c.position.x) << " collected " << c.collected << " pending "
      << c.respawn_pending << " regrow " << n(c.regrow_time) << "\n";
  }
  // This count runs in list order from 0, as RabbitIndex does, so "target 2" on an eagle's line
  // means the line "rabbit 2".
  int i = 0;
  for (const Rabbit& r : game.rabbits) {
    o << "rabbit " << i++ << " x " << n(r.position.x) << " y " << n(r.position.y) << " to "
      << n(r.destination.x) << " home " << r.home << " carrot " << r.carrot
      << " returning " << r.returning << " taken " << r.taken << " done " << r.done << " resting "
      << r.resting << " bait " << r.bait << "\n";
  }
  i = 0;
  for (const Eagle& e : game.eagles) {
    // The eagle holds its target as a serial, which is turned into the rabbit's place in the list;
    // -1 means no rabbit in the list matched.
    o << "eagle " << i++ << " x " << n(e.position.x) << " y " << n(e.position.y) << " left "
      << e.heading_left << " delay " << n(e.delay) << " target " << RabbitIndex(RabbitWithSerial(e.target)) << "\n";
  }
  o << "hints";
  for (bool seen : game.run.show_hints) o << " " << seen;
  o << " showing " << game.run.show_hint << " id " << game.run.hint_id << "\n";
  // One line per file with its number of plays, in the order of first plays.
  for (const auto& s : ReplayedSounds()) o << "sound " << s.first << " " << s.second << "\n";
  return o.str();
}
