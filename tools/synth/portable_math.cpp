// The synthesiser's own sine, exponential and logarithm: range reduction by exact steps, then
// series that are summed in a fixed order, so every build gets the same bits.
#include "tools/synth/portable_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace synth {
namespace {

// pi/2 in three parts of 33 bits each and the rest: n * part is exact for |n| < 2^20, so the
// reduced argument keeps its precision for the arguments the voices use (well under 10^6).
const double kPiOver2Part1 = 1.57079632673412561417e+00;
const double kPiOver2Part2 = 6.07710050630396597660e-11;
const double kPiOver2Part3 = 2.02226624871116645580e-21;
const double kPiOver2Rest = 8.47842766036889956997e-32;
const double kTwoOverPi = 6.36619772367581382433e-01;
// ln 2 in a part whose multiples by the exponents used are exact, and the rest.
const double kLn2High = 6.93147180369123816490e-01;
const double kLn2Low = 1.90821492927058770002e-10;
const double kOneOverLn2 = 1.44269504088896338700e+00;
const double kSqrtHalf = 0.70710678118654752440;

// 2^k as a double, built from its bits (normal numbers only: -1022 <= k <= 1023).
double PowerOfTwo(int k) {
  std::uint64_t bits = std::uint64_t(k + 1023) << 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// 1 / (n (n + 1)) for n = 0 .. 17, the steps of the sine's and cosine's series, and 1 / n for the
// exponential's: each a constant rounded once, by the compiler, alike on every build.
struct SeriesSteps {
  double pair[18];
  double single[17];
};
constexpr SeriesSteps MakeSeriesSteps() {
  SeriesSteps steps{};
  for (int n = 1; n < 18; ++n) steps.pair[n] = 1.0 / double(n * (n + 1));
  for (int n = 1; n < 17; ++n) steps.single[n] = 1.0 / double(n);
  return steps;
}
constexpr SeriesSteps kSteps = MakeSeriesSteps();

// sin r and cos r for |r| <= pi/4 from their Taylor series, nested from the smallest term out:
// sin r = r (1 - r^2/(2*3) (1 - r^2/(4*5) (...))), cos r = 1 - r^2/(1*2) (1 - r^2/(3*4) (...)).
double SinSeries(double r) {
  double r2 = r * r, sum = 1.0;
  for (int n = 16; n >= 2; n -= 2) sum = 1.0 - sum * r2 * kSteps.pair[n];
  return r * sum;
}
double CosSeries(double r) {
  double r2 = r * r, sum = 1.0;
  for (int n = 17; n >= 1; n -= 2) sum = 1.0 - sum * r2 * kSteps.pair[n];
  return sum;
}

}  // namespace

double PortableSin(double x) {
  double n = std::nearbyint(x * kTwoOverPi);
  double r = x - n * kPiOver2Part1;
  r -= n * kPiOver2Part2;
  r -= n * kPiOver2Part3;
  r -= n * kPiOver2Rest;
  long quadrant = ((long(n) % 4) + 4) % 4;
  switch (quadrant) {
    case 0: return SinSeries(r);
    case 1: return CosSeries(r);
    case 2: return -SinSeries(r);
    default: return -CosSeries(r);
  }
}

double PortableExp(double x) {
  // Past these the result is 0 or huge for any sound; the power of two stays a normal number.
  if (x < -700.0) return 0.0;
  if (x > 700.0) x = 700.0;
  double k = std::nearbyint(x * kOneOverLn2);
  double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= ln 2 / 2
  double sum = 1.0;  // e^r = 1 + r/1 (1 + r/2 (1 + r/3 (...)))
  for (int n = 16; n >= 1; --n) sum = 1.0 + sum * r * kSteps.single[n];
  return sum * PowerOfTwo(int(k));
}

double PortableLog(double x) {
  int e = 0;
  double m = std::frexp(x, &e);  // x = m * 2^e, 0.5 <= m < 1: exact
  if (m < kSqrtHalf) {
    m *= 2.0;
    --e;
  }
  // log m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172.
  double s = (m - 1.0) / (m + 1.0), s2 = s * s, sum = 0.0;
  for (int n = 27; n >= 3; n -= 2) sum = (sum + 1.0 / double(n)) * s2;
  double log_m = 2.0 * (s + s * sum);
  return double(e) * kLn2High + (double(e) * kLn2Low + log_m);
}

double PortablePow(double base, double power) { return PortableExp(power * PortableLog(base)); }

}  // namespace synth
