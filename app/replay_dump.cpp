// The game's state as readable text, the replays' record of where a game ended.
#include "app/replay.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "app/frame.h"
#include "game/hints.h"
#include "game/world.h"

namespace {

std::string Num(float v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  std::string s = buf;
  // A value that rounds to zero prints without its sign, whichever side it came from.
  bool zero = true;
  for (char c : s) zero = zero && (c == '-' || c == '0' || c == '.');
  if (zero && s[0] == '-') s.erase(0, 1);
  return s;
}

int HoleIndex(const Hole* h) {
  for (int i = 0; i < kHoleCount; ++i) {
    if (h == &holes[i]) return i;
  }
  return -1;
}

int CarrotIndex(const Carrot* c) {
  for (std::size_t i = 0; i < carrots.size(); ++i) {
    if (c == &carrots[i]) return static_cast<int>(i);
  }
  return -1;
}

int RabbitIndex(const Rabbit* r) {
  int i = 0;
  for (const Rabbit& x : rabbits) {
    if (&x == r) return i;
    ++i;
  }
  return -1;
}

}  // namespace

std::string DumpGameState(int decimals) {
  std::ostringstream o;
  auto n = [decimals](float v) { return Num(v, decimals); };
  o << "screens menu " << show_menu << " skills " << show_skills << " credits " << show_credits
    << " helps " << show_helps << "\n";
  o << "carrots " << n_carrots << " score " << user_score << " record " << user_record << "\n";
  o << "predators " << n_predator << " evasion " << evasion_chance << " develop_cost " << develop_cost
    << " mode " << mode << " game_over " << game_over << " developer " << developer_mode << "\n";
  o << "skills speed " << Skill::speed << " build " << Skill::build << " evasion " << Skill::evasion
    << " progeny " << Skill::progeny << " eval " << Skill::eval << "\n";
  o << "selection " << HoleIndex(selection) << "\n";
  for (int i = 0; i < kHoleCount; ++i) {
    o << "hole " << i << " state " << holes[i].state << " count " << holes[i].count << " progress "
      << n(holes[i].progress) << "\n";
  }
  for (std::size_t i = 0; i < carrots.size(); ++i) {
    const Carrot& c = carrots[i];
    o << "carrot " << i << " x " << n(c.position.x) << " collected " << c.collected << " pending "
      << c.respawn_pending << " regrow " << n(c.regrow_time) << "\n";
  }
  int i = 0;
  for (const Rabbit& r : rabbits) {
    o << "rabbit " << i++ << " x " << n(r.position.x) << " y " << n(r.position.y) << " to "
      << n(r.destination.x) << " home " << HoleIndex(r.home) << " carrot " << CarrotIndex(r.carrot)
      << " returning " << r.returning << " taken " << r.taken << " done " << r.done << " resting "
      << r.resting << " bait " << r.bait << "\n";
  }
  i = 0;
  for (const Eagle& e : eagles) {
    o << "eagle " << i++ << " x " << n(e.position.x) << " y " << n(e.position.y) << " left "
      << e.heading_left << " delay " << n(e.delay) << " target " << RabbitIndex(e.target) << "\n";
  }
  o << "hints";
  for (bool seen : show_hints) o << " " << seen;
  o << " showing " << show_hint << " id " << hint_id << "\n";
  for (const auto& s : ReplayedSounds()) o << "sound " << s.first << " " << s.second << "\n";
  return o.str();
}
