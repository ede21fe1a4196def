// Formatted scanning of bytes in memory: the C library's scanf rules, without a stream behind them.
#include "fx/text_scan.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
constexpr int kEnd = -1;

// The C locale's classes, whatever locale the program runs in.
// One unsigned compare a class where it can be: the effects' texels pass through here byte by byte.
bool IsSpace(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= unsigned('\r' - '\t'); }
bool IsDigit(int c) { return static_cast<unsigned>(c - '0') <= 9u; }
bool IsHexDigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int Lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Gives back the byte just read; the end gives nothing back. Only ever the one last byte, as a
// stream's scanner pushes back only one.
void Unread(TextScan& s, int c) {
  if (c != kEnd) --s.at;
}

// How a directive ended: matched, failed on a byte that did not fit (what was read stays read),
// or failed because the bytes ended before it had anything.
enum class Step { kMatched, kMismatch, kEnded };

// Skips white space; the first other byte stays unread.
void SkipSpace(TextScan& s) {
  int c = 0;
  do {
    c = ScanByte(s);
  } while (IsSpace(c));
  Unread(s, c);
}

// "%d": an optional sign and decimal digits. strtol would hold the number to a long and the store
// to int keep its low 32 bits; a long is 64 bits where glibc runs, so that is what is held to here.
Step ScanInt(TextScan& s, int* out) {
  int c = ScanByte(s);
  if (c == kEnd) return Step::kEnded;
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = ScanByte(s);
  bool any = false;
  std::uint64_t magnitude = 0;  // saturates past 2^63
  constexpr std::uint64_t kLimit = 0x8000000000000000ull;
  // Below this no digit can carry the magnitude past the limit, so only the rare long number is
  // held to it by a division.
  constexpr std::uint64_t kSafe = (kLimit - 9) / 10;
  while (IsDigit(c)) {
    any = true;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude <= kSafe) {
      magnitude = magnitude * 10 + digit;
    } else {
      magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    c = ScanByte(s);
  }
  Unread(s, c);
  if (!any) return Step::kMismatch;
  std::int64_t value = 0;
  if (negative) {
    value = magnitude >= kLimit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
  } else {
    value = magnitude >= kLimit ? INT64_MAX : static_cast<std::int64_t>(magnitude);
  }
  const std::uint32_t low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
  *out = low < 0x80000000u ? static_cast<int>(low)
                           : static_cast<int>(static_cast<std::int64_t>(low) - 0x100000000ll);
  return Step::kMatched;
}

// Reads the rest of a word such as "nan" or "inity", case aside; a wrong byte stays read, as the
// C library's scanner leaves it.
bool ScanWord(TextScan& s, const char* word, std::string& text) {
  for (const char* w = word; *w; ++w) {
    const int c = ScanByte(s);
    if (c == kEnd || Lower(c) != *w) return false;
    text.push_back(static_cast<char>(c));
  }
  return true;
}

// "%f": the bytes that may belong to a number are gathered as glibc's scanner gathers them, and
// strtof converts them; strtof need not take them all, only something.
Step ScanFloat(TextScan& s, float* out) {
  int c = ScanByte(s);
  if (c == kEnd) return Step::kEnded;
  std::string text;
  bool sign = false;
  if (c == '-' || c == '+') {
    sign = true;
    text.push_back(static_cast<char>(c));
    c = ScanByte(s);
    if (c == kEnd) return Step::kMismatch;
  }
  bool word = false;
  if (Lower(c) == 'n') {
    text.push_back(static_cast<char>(c));
    if (!ScanWord(s, "an", text)) return Step::kMismatch;
    word = true;
  } else if (Lower(c) == 'i') {
    text.push_back(static_cast<char>(c));
    if (!ScanWord(s, "nf", text)) return Step::kMismatch;
    c = ScanByte(s);
    if (Lower(c) == 'i') {
      text.push_back(static_cast<char>(c));
      if (!ScanWord(s, "nity", text)) return Step::kMismatch;
    } else {
      Unread(s, c);
    }
    word = true;
  }
  if (!word) {
    bool hex = false, got_digit = false, got_dot = false, got_e = false;
    char exp_char = 'e';
    if (c == '0') {
      text.push_back('0');
      c = ScanByte(s);
      if (Lower(c) == 'x') {
        text.push_back(static_cast<char>(c));
        hex = true;
        exp_char = 'p';
        c = ScanByte(s);
      } else {
        got_digit = true;
      }
    }
    for (;;) {
      if (IsDigit(c) || (!got_e && hex && IsHexDigit(c))) {
        text.push_back(static_cast<char>(c));
        got_digit = true;
      } else if (got_e && text.back() == exp_char && (c == '-' || c == '+')) {
        text.push_back(static_cast<char>(c));
      } else if (got_digit && !got_e && Lower(c) == exp_char) {
        text.push_back(exp_char);
        got_e = got_dot = true;
      } else if (!got_dot && c == '.') {
        text.push_back('.');
        got_dot = true;
      } else {
        Unread(s, c);
        break;
      }
      c = ScanByte(s);
      if (c == kEnd) break;
    }
    if (text.size() == (sign ? 1u : 0u) || (hex && text.size() == (sign ? 3u : 2u))) {
      return Step::kMismatch;
    }
  }
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return Step::kMismatch;
  *out = value;
  return Step::kMatched;
}
}  // namespace

int ScanFormat(TextScan& s, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int stored = 0;
  Step step = Step::kMatched;  // how the last directive ended
  bool skip_space = false;
  for (const char* f = format; *f && step == Step::kMatched; ++f) {
    if (*f != '%') {
      if (IsSpace(static_cast<unsigned char>(*f))) {
        skip_space = true;
        continue;
      }
      int c = ScanByte(s);
      if (skip_space) {
        while (IsSpace(c)) c = ScanByte(s);
        skip_space = false;
      }
      if (c == kEnd) {
        step = Step::kEnded;
      } else if (c != static_cast<unsigned char>(*f)) {
        Unread(s, c);
        step = Step::kMismatch;
      }
      continue;
    }
    const char conversion = *++f;
    if (conversion != 'n' && conversion != 'd' && conversion != 'f') {
      step = Step::kMismatch;
      break;
    }
    // A conversion skips white space before it; "%n" only where the format has some.
    if (skip_space || conversion != 'n') SkipSpace(s);
    skip_space = false;
    if (conversion == 'n') {
      *va_arg(args, int*) = static_cast<int>(s.at);
      continue;
    }
    step = conversion == 'd' ? ScanInt(s, va_arg(args, int*)) : ScanFloat(s, va_arg(args, float*));
    if (step == Step::kMatched) ++stored;
  }
  // White space that ends the format takes all the white space there is.
  if (step == Step::kMatched && skip_space) SkipSpace(s);
  va_end(args);
  return step == Step::kEnded && stored == 0 ? -1 : stored;
}

int ScanDecimal(TextScan& s, int* out) {
  SkipSpace(s);
  const Step step = ScanInt(s, out);
  return step == Step::kMatched ? 1 : step == Step::kEnded ? -1 : 0;
}
