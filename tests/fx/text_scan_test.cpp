// The in-memory scanner against the C library's: values, counts and bytes consumed, case by case.
#include "fx/text_scan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One directive on one input, and what glibc's fscanf makes of it.
struct ScanCase {
  const char* format;  // one of "%d", "%f", "%n" forms with literals and spaces
  const char* input;
  int result;          // fscanf's return
  int consumed;        // where the stream stands afterwards
  const char* value;   // the value stored, as "%d" or "%a" prints it; "" when none
};

// Gathered from glibc's fscanf on a stream over the same bytes: the rules the effect files were
// always read by, the failures included (what a number cut short leaves consumed).
const ScanCase kCases[] = {
    {"%d", "42 rest", 1, 2, "42"},
    {"%d", "  -17x", 1, 5, "-17"},
    {"%d", "+5", 1, 2, "5"},
    {"%d", "-x", 0, 1, ""},            // the lone sign stays read
    {"%d", "x1", 0, 0, ""},
    {"%d", "   ", -1, 3, ""},
    {"%d", "", -1, 0, ""},
    {"%d", "0x1f", 1, 1, "0"},
    {"%d", "4294967297", 1, 10, "1"},  // the low 32 bits
    {"%d", "99999999999999999999999", 1, 23, "-1"},
    {"%d", "-99999999999999999999999", 1, 24, "0"},
    {"%d", "2147483648", 1, 10, "-2147483648"},
    {"%f", "1.5e3z", 1, 5, "0x1.77p+10"},
    {"%f", "1e", 1, 2, "0x1p+0"},      // strtof takes the 1, the e stays read
    {"%f", "1e+", 1, 3, "0x1p+0"},
    {"%f", "-.5", 1, 3, "-0x1p-1"},
    {"%f", ".", 0, 1, ""},
    {"%f", "-", 0, 1, ""},
    {"%f", "+x", 0, 1, ""},
    {"%f", "1.2.3", 1, 3, "0x1.333334p+0"},
    {"%f", "1e5.3", 1, 3, "0x1.86ap+16"},
    {"%f", "nan", 1, 3, "nan"},
    {"%f", "nax", 0, 3, ""},           // the wrong letter stays read
    {"%f", "-Inf ", 1, 4, "-inf"},
    {"%f", "infinity!", 1, 8, "inf"},
    {"%f", "infinitx", 0, 8, ""},
    {"%f", "infx", 1, 3, "inf"},
    {"%f", "0x1p4", 1, 5, "0x1p+4"},
    {"%f", "0x", 0, 2, ""},
    {"%f", "0xg", 0, 2, ""},
    {"%f", "0x.8", 1, 4, "0x1p-1"},
    {"%f", "00e", 1, 3, "0x0p+0"},
    {"%f", "\x01", 0, 0, ""},
    {" key: %d", "  key:7", 1, 7, "7"},
    {" key: %d", "  kex: 7", 0, 4, ""},
    {" key: %d", "  ke", -1, 4, ""},
    {" key: %d", "  key: ", -1, 7, ""},
    {" key:%n", " key:  ", 0, 5, "5"},
    {" key: %n", " key:  ", 0, 7, "7"},
    {"loop: %d\n", "loop: 1 \n\t x", 1, 11, "1"},
    {" ", " \t\r\n\v\fa", 0, 6, ""},
    {" ", "\xa0", 0, 0, ""},
};

// The value a case stored, printed as its table gives it.
std::string Printed(const char* format, int i, float f) {
  char text[64];
  if (std::strchr(format, 'f')) {
    std::snprintf(text, sizeof text, "%a", static_cast<double>(f));
  } else {
    std::snprintf(text, sizeof text, "%d", i);
  }
  return text;
}

TEST(TextScan, ScansAsTheCLibraryScansAStream) {
  for (const ScanCase& c : kCases) {
    SCOPED_TRACE(std::string("format \"") + c.format + "\" on \"" + c.input + "\"");
    TextScan s{reinterpret_cast<const unsigned char*>(c.input), std::strlen(c.input), 0};
    int i = -12345;
    float f = -12345.0f;
    const bool is_float = std::strchr(c.format, 'f') != nullptr;
    const int got = is_float ? ScanFormat(s, c.format, &f) : ScanFormat(s, c.format, &i);
    EXPECT_EQ(got, c.result);
    if (std::strcmp(c.format, "%d") == 0) {
      // The texels' shortcut for a lone "%d" holds to the same result, value and bytes.
      TextScan d{reinterpret_cast<const unsigned char*>(c.input), std::strlen(c.input), 0};
      int di = -12345;
      EXPECT_EQ(ScanDecimal(d, &di), c.result);
      EXPECT_EQ(d.at, s.at);
      EXPECT_EQ(di, i);
    }
    EXPECT_EQ(static_cast<int>(s.at), c.consumed);
    const bool stored = c.value[0] != '\0';
    if (stored) {
      EXPECT_EQ(Printed(c.format, i, f), c.value);
    } else {
      EXPECT_EQ(is_float ? f : static_cast<float>(i), -12345.0f) << "a failed directive stored";
    }
#if defined(__GLIBC__)
    // And the C library itself, on a stream over the same bytes: the table is its word.
    std::FILE* stream = fmemopen(const_cast<char*>(c.input), std::strlen(c.input), "r");
    if (std::strlen(c.input) == 0) stream = std::fopen("/dev/null", "r");
    ASSERT_NE(stream, nullptr);
    int ri = -12345;
    float rf = -12345.0f;
    const int want = is_float ? std::fscanf(stream, c.format, &rf) : std::fscanf(stream, c.format, &ri);
    EXPECT_EQ(got, want);
    EXPECT_EQ(static_cast<long>(s.at), std::ftell(stream));
    EXPECT_EQ(Printed(c.format, i, f), Printed(c.format, ri, rf));
    std::fclose(stream);
#endif
  }
}

TEST(TextScan, SeveralDirectivesCountOnlyWhatWasStored) {
  const char text[] = "spawn_time: 0.5 x";
  TextScan s{reinterpret_cast<const unsigned char*>(text), sizeof text - 1, 0};
  float a = 0, b = 0;
  EXPECT_EQ(ScanFormat(s, " spawn_time: %f %f", &a, &b), 1);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(s.at, sizeof text - 2);  // the x is left for the next read
  EXPECT_EQ(ScanByte(s), 'x');
  EXPECT_TRUE(ScanAtEnd(s));
  EXPECT_EQ(ScanByte(s), -1);
}

}  // namespace
