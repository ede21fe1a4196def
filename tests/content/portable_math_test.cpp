// The synthesiser's own sine, exponential, logarithm and power (tools/synth/portable_math.h): as
// close to the C library's as a unit or two in the last place, over the ranges the voices use
// (every quadrant, both signs), so that the sounds stay what they were with the library's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/synth/portable_math.h"

namespace {

using synth::PortableExp;
using synth::PortableLog;
using synth::PortablePow;
using synth::PortableSin;

struct Range {
  const char* name;
  double (*own)(double);
  double (*library)(double);
  double from, to;  // x runs over [from, to] in 200001 steps
  double tolerance;  // of the difference over max(1, |library's value|)
};

double LibrarySin(double x) { return std::sin(x); }
double LibraryExp(double x) { return std::exp(x); }
double LibraryLog(double x) { return std::log(x); }
double OwnTwoToThe(double x) { return PortablePow(2.0, x); }
double LibraryTwoToThe(double x) { return std::pow(2.0, x); }

TEST(PortableMath, AgreesWithTheCLibraryToItsLastBits) {
  const Range ranges[] = {
      {"sin near 0", PortableSin, LibrarySin, -7.0, 7.0, 3e-16},
      {"sin of a note's phase", PortableSin, LibrarySin, -1e5, 1e5, 3e-16},
      {"exp of a decay", PortableExp, LibraryExp, -120.0, 0.0, 3e-16},
      {"exp", PortableExp, LibraryExp, -700.0, 700.0, 3e-16},
      {"log", PortableLog, LibraryLog, 1e-3, 1e3, 3e-16},
      {"2^x", OwnTwoToThe, LibraryTwoToThe, -20.0, 20.0, 4e-15},
  };
  for (const Range& r : ranges) {
    double worst = 0.0, at = 0.0;
    for (int i = 0; i <= 200000; ++i) {
      double x = r.from + (r.to - r.from) * (double(i) / 200000.0);
      double expected = r.library(x);
      double error = std::fabs(r.own(x) - expected) / std::max(1.0, std::fabs(expected));
      if (error > worst) {
        worst = error;
        at = x;
      }
    }
    EXPECT_LE(worst, r.tolerance) << r.name << ": off by " << worst << " at " << at;
  }
}

TEST(PortableMath, KeepsTheExactValuesAndSymmetries) {
  EXPECT_EQ(PortableSin(0.0), 0.0);
  EXPECT_EQ(PortableExp(0.0), 1.0);
  EXPECT_EQ(PortableLog(1.0), 0.0);
  EXPECT_EQ(PortableLog(8.0), 3.0 * PortableLog(2.0));
  EXPECT_EQ(PortableExp(-800.0), 0.0);  // past the last normal power of two: silence, not garbage
  for (double x : {0.3, 1.5707963267948966, 2.0, 100.25, 12345.678}) {
    EXPECT_EQ(PortableSin(-x), -PortableSin(x)) << x;
  }
}

}  // namespace
