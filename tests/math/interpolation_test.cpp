// Interpolation: rates as per cents, the share of the way they pick, and proportional.
#include <gtest/gtest.h>

#include <cmath>

#include "math/interpolation.h"

// A rate is a per cent of the whole, and a per cent picks that share of the way from a to b.
TEST(Interpolation, RatesArePerCentsAndPickTheirShareOfTheWay) {
  EXPECT_FLOAT_EQ(GetRate(0.0f, 91.0f), 0.0f);
  EXPECT_FLOAT_EQ(GetRate(45.5f, 91.0f), 50.0f);
  EXPECT_FLOAT_EQ(GetRate(91.0f, 91.0f), 100.0f);
  EXPECT_FLOAT_EQ(RateInterpole(30.0f, 90.0f, 0.0f), 30.0f);
  EXPECT_FLOAT_EQ(RateInterpole(30.0f, 90.0f, 50.0f), 60.0f);
  EXPECT_FLOAT_EQ(RateInterpole(30.0f, 90.0f, 100.0f), 90.0f);
  // From a towards b, never back, and from b down to a just as well.
  float last = RateInterpole(0.35f, 0.75f, 0.0f), down_last = RateInterpole(0.75f, 0.35f, 0.0f);
  for (float rate = 1.0f; rate <= 100.0f; rate += 1.0f) {
    EXPECT_GE(RateInterpole(0.35f, 0.75f, rate), last) << rate;
    EXPECT_LE(RateInterpole(0.75f, 0.35f, rate), down_last) << rate;
    last = RateInterpole(0.35f, 0.75f, rate);
    down_last = RateInterpole(0.75f, 0.35f, rate);
  }
}

TEST(Interpolation, ProportionalFormsTheProductFirst) {
  EXPECT_EQ(proportional(1024.0f, 512.0f, 1024.0f), 512.0f);
  EXPECT_EQ(proportional(640.0f, 512.0f, 320.0f), 256.0f);
  // 512 * 3 / 7 versus 512 * (3 / 7): the product first gives the correctly rounded quotient.
  EXPECT_EQ(proportional(7.0f, 512.0f, 3.0f), 1536.0f / 7.0f);
}

TEST(Interpolation, RateInterpoleAndGetRate) {
  struct Case { float a, b, rate, out; };
  const Case lerp[] = {{10, 20, 50, 15}, {10, 20, 150, 25}, {10, 20, 0, 10}, {10, 20, 100, 20}, {10, 20, -50, 5}};
  for (const Case& c : lerp) {
    EXPECT_FLOAT_EQ(RateInterpole(c.a, c.b, c.rate), c.out) << c.rate;
  }
  struct RateCase { float value, total, out; };
  const RateCase rates[] = {{50, 200, 25}, {300, 200, 100}, {-1, 10, 0}, {5, 0, 100}, {-5, 0, 0}};
  for (const RateCase& c : rates) {
    EXPECT_EQ(GetRate(c.value, c.total), c.out) << c.value << "/" << c.total;
  }
  EXPECT_TRUE(std::isnan(GetRate(0.0f, 0.0f)));
}
