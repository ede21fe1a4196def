// Whole-game replays, the text form: a strict reader that names the bad line, and the writer.
//
// The text form, one line per frame, '#' starts a comment line, blank lines are skipped:
//   tarrowby-replay 1          first line that is not a comment
//   seed 7                     the generator's seed (required, before the first frame)
//   window 512 512             the window size the pointer positions belong to (default 512 512)
//   carrots 20                 carrots in store at the start (0 to 99, default 0)
//   frame 0.016667 move 256 300 down key r up
//                              one frame: its time in seconds (0 to 0.1, at most nine decimals),
//                              then the events that arrived before it: "move X Y" (window
//                              pixels), "down [B]" / "up [B]" (button B, 0 left by default, 1
//                              middle, 2 right), "key C" (one visible character) or "key #N" (code)
//   idle 60 0.016667           60 frames of that time with no events
#include "app/replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

// Turns replay text into a Replay and back. ReadReplay cuts the text into lines and each line into
// blank-separated tokens, chooses the action by the first token, and hands numbers, times and
// events to small parsers that return false on bad input. The result is gathered in a local Replay
// and reaches the caller only after the last line has passed, so a failed read leaves the caller's
// object as it was. WriteReplay produces the same grammar, folding runs of equal eventless frames
// into idle lines.
constexpr std::uint32_t kMaxFrameNs = 100000000u;  // 0.1 s: the frame loop's own clamp
constexpr std::size_t kMaxFrames = 1000000;         // about four hours at 60 frames a second
constexpr long kMaxCoordinate = 100000;

// ---- Reading ----

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string token;
  while (in >> token) out.push_back(token);
  return out;
}

// Nine digits at most, so the largest value is 999999999: it fits a 32-bit long, and the strtol
// calls in ParseInt and ParseSeconds cannot overflow. Leading zeros count towards the nine.
bool IsDigits(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A whole number, optionally negative, within [lo, hi].
bool ParseInt(const std::string& s, long lo, long hi, long& out) {
  // Only one minus is taken off: "--5" leaves "-5" and a lone "-" leaves an empty string, and
  // IsDigits refuses both. A plus sign is refused too.
  const bool negative = !s.empty() && s[0] == '-';
  const std::string digits = negative ? s.substr(1) : s;
  if (!IsDigits(digits)) return false;
  long v = std::strtol(digits.c_str(), nullptr, 10);
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// Seconds as "0", "0.1", "0.016667" (at most nine decimals), exactly into nanoseconds.
bool ParseSeconds(const std::string& s, std::uint32_t& ns) {
  // Without a dot, substr(0, npos) takes the whole string. With one, both sides need a digit, so
  // ".5" and "1." fail, and a second dot lands in frac and fails there.
  const std::size_t dot = s.find('.');
  const std::string whole = s.substr(0, dot);
  const std::string frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  if (!IsDigits(whole) || (dot != std::string::npos && !IsDigits(frac))) return false;
  // At most 999999999 times 10^9, just under 10^18, so 64 bits hold it and the range check can
  // wait until the decimals are added.
  std::uint64_t v = static_cast<std::uint64_t>(std::strtol(whole.c_str(), nullptr, 10)) * 1000000000ull;
  // The first decimal is worth 100000000 ns, each later one a tenth of the one before: "0.016667"
  // adds 10000000, 6000000, 600000, 60000 and 7000, giving 16667000. A ninth decimal counts single
  // nanoseconds.
  std::uint64_t scale = 100000000ull;
  for (char c : frac) {
    v += static_cast<std::uint64_t>(c - '0') * scale;
    scale /= 10;
  }
  if (v > kMaxFrameNs) return false;
  ns = static_cast<std::uint32_t>(v);
  return true;
}

// The events of a frame line, from token `i` on.
bool ParseEvents(const std::vector<std::string>& t, std::size_t i, std::vector<ReplayEvent>& out,
                 std::string& what) {
  while (i < t.size()) {
    ReplayEvent e;
    const std::string& word = t[i++];
    if (word == "move") {
      long x = 0, y = 0;
      // The bound is tested first, so a line that stops after "move" or after one number is
      // refused without reading past the last token.
      if (i + 1 >= t.size() || !ParseInt(t[i], -kMaxCoordinate, kMaxCoordinate, x) ||
          !ParseInt(t[i + 1], -kMaxCoordinate, kMaxCoordinate, y)) {
        what = "\"move\" needs two whole numbers from -100000 to 100000";
        return false;
      }
      i += 2;
      e.kind = ReplayEvent::kMove;
      e.x = static_cast<int>(x);
      e.y = static_cast<int>(y);
    } else if (word == "down" || word == "up") {
      e.kind = word == "down" ? ReplayEvent::kDown : ReplayEvent::kUp;
      long b = 0;
      // The button is optional, so the next token is taken only when it is all digits: in "down
      // key r" the word "key" is left for the next turn and the button stays 0. "down 3" is an
      // error here.
      if (i < t.size() && IsDigits(t[i])) {
        if (!ParseInt(t[i], 0, 2, b)) {
          what = "the button after \"" + word + "\" must be 0, 1 or 2";
          return false;
        }
        ++i;
      }
      e.x = static_cast<int>(b);
    } else if (word == "key") {
      if (i >= t.size()) {
        what = "\"key\" needs a character or #code";
        return false;
      }
      const std::string& k = t[i++];
      long code = 0;
      // One visible character stands for itself, digits and a lone '#' included: "key 7" gives
      // code 55, "key #7" gives code 7. The test for '-' is needed because ParseInt would accept
      // "#-0" as 0.
      if (k.size() == 1 && k[0] > ' ' && k[0] < 127) {
        code = static_cast<unsigned char>(k[0]);
      } else if (!(k.size() > 1 && k[0] == '#' && k[1] != '-' && ParseInt(k.substr(1), 0, 255, code))) {
        what = "bad key \"" + k + "\" (one visible character, or # and a code from 0 to 255)";
        return false;
      }
      e.kind = ReplayEvent::kKey;
      e.key = static_cast<unsigned char>(code);
    } else {
      what = "unknown event \"" + word + "\"";
      return false;
    }
    out.push_back(e);
  }
  return true;
}

// ---- Writing ----

std::string Seconds(std::uint32_t ns) {
  char buf[32];
  // The zero padding keeps each decimal in its place: 16667000 prints as "0.016667000" and is
  // trimmed to "0.016667".
  std::snprintf(buf, sizeof buf, "%u.%09u", ns / 1000000000u, ns % 1000000000u);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  // Trimming zeros stops at the dot, so the whole part is never shortened: 0 goes from
  // "0.000000000" to "0." and then to "0".
  if (s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

bool ReadReplay(const std::string& text, Replay& out, std::string& error) {
  Replay r;
  bool header = false, seeded = false;
  std::istringstream in(text);
  std::string line;
  // Counts blank and comment lines too, so the number in a message is the line's place in the
  // text.
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> t = Split(line);
    // Split yields no empty tokens, so t[0][0] exists. A '#' makes a comment only at the start of
    // the first token; further on it belongs to an event, as in "key #13".
    if (t.empty() || t[0][0] == '#') continue;
    if (!header) {
      if (t.size() != 2 || t[0] != "tarrowby-replay" || t[1] != "1") {
        return fail("expected \"tarrowby-replay 1\"");
      }
      header = true;
      continue;
    }
    const std::string& word = t[0];
    long a = 0, b = 0;
    if (word == "seed" || word == "window" || word == "carrots") {
      // Before the first frame a setting may be repeated, and the last one counts.
      if (!r.frames.empty()) return fail("\"" + word + "\" must come before the first frame");
      if (word == "seed") {
        if (t.size() != 2 || !ParseInt(t[1], 0, 999999999, a)) return fail("\"seed\" needs one whole number from 0 to 999999999");
        r.seed = static_cast<unsigned int>(a);
        seeded = true;
      } else if (word == "window") {
        if (t.size() != 3 || !ParseInt(t[1], 1, 16384, a) || !ParseInt(t[2], 1, 16384, b)) {
          return fail("\"window\" needs a width and a height from 1 to 16384");
        }
        r.width = static_cast<int>(a);
        r.height = static_cast<int>(b);
      } else {
        if (t.size() != 2 || !ParseInt(t[1], 0, 99, a)) return fail("\"carrots\" needs one whole number from 0 to 99");
        r.carrots = static_cast<int>(a);
      }
    } else if (word == "frame") {
      if (!seeded) return fail("a frame before the \"seed\" line");
      ReplayFrame f;
      if (t.size() < 2 || !ParseSeconds(t[1], f.nanoseconds)) {
        return fail("\"frame\" needs its time in seconds from 0 to 0.1 with at most nine decimals");
      }
      std::string what;
      if (!ParseEvents(t, 2, f.events, what)) return fail(what);
      if (r.frames.size() >= kMaxFrames) return fail("more than 1000000 frames");
      r.frames.push_back(std::move(f));
    } else if (word == "idle") {
      if (!seeded) return fail("a frame before the \"seed\" line");
      ReplayFrame f;
      if (t.size() != 3 || !ParseInt(t[1], 1, static_cast<long>(kMaxFrames), a) || !ParseSeconds(t[2], f.nanoseconds)) {
        return fail("\"idle\" needs a count from 1 to 1000000 and a time in seconds from 0 to 0.1");
      }
      // The count is at most 1000000 here, so the sum cannot wrap, and the limit is enforced
      // before the insert takes any memory.
      if (r.frames.size() + static_cast<std::size_t>(a) > kMaxFrames) return fail("more than 1000000 frames");
      r.frames.insert(r.frames.end(), static_cast<std::size_t>(a), f);
    } else {
      return fail("unknown line \"" + word + "\"");
    }
  }
  if (!header) {
    number = number > 0 ? number : 1;
    return fail("no \"tarrowby-replay 1\" line");
  }
  if (!seeded) return fail("no \"seed\" line");
  out = std::move(r);
  return true;
}

// Values are written as they stand, so the replay must already keep to the reader's ranges for the
// text to read back.
std::string WriteReplay(const Replay& replay) {
  std::ostringstream o;
  o << "tarrowby-replay 1\n";
  o << "seed " << replay.seed << "\n";
  o << "window " << replay.width << " " << replay.height << "\n";
  o << "carrots " << replay.carrots << "\n";
  const std::vector<ReplayFrame>& f = replay.frames;
  for (std::size_t i = 0; i < f.size();) {
    if (f[i].events.empty()) {
      // Looks for the end of a run of eventless frames with the same time: three of 16667000 ns
      // become "idle 3 0.016667". A run of one falls through to a plain frame line.
      std::size_t j = i;
      while (j < f.size() && f[j].events.empty() && f[j].nanoseconds == f[i].nanoseconds) ++j;
      if (j - i > 1) {
        o << "idle " << (j - i) << " " << Seconds(f[i].nanoseconds) << "\n";
        i = j;
        continue;
      }
    }
    o << "frame " << Seconds(f[i].nanoseconds);
    for (const ReplayEvent& e : f[i].events) {
      switch (e.kind) {
        case ReplayEvent::kMove: o << " move " << e.x << " " << e.y; break;
        case ReplayEvent::kDown: o << " down"; if (e.x != 0) o << " " << e.x; break;
        case ReplayEvent::kUp: o << " up"; if (e.x != 0) o << " " << e.x; break;
        case ReplayEvent::kKey:
          // A blank would vanish when the line is split, and '#' introduces a code, so these go
          // out as numbers, "#32" and "#35", like the control codes and those from 127 up.
          if (e.key > ' ' && e.key < 127 && e.key != '#') {
            o << " key " << static_cast<char>(e.key);
          } else {
            o << " key #" << static_cast<int>(e.key);
          }
          break;
      }
    }
    o << "\n";
    ++i;
  }
  return o.str();
}

bool LoadReplayFile(const std::string& path, Replay& out, std::string& error) {
  // Binary mode hands the bytes over unchanged; ReadReplay itself drops the '\r' of a CRLF line
  // end.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ReadReplay(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
