// Exact pixel checks for the tests that draw.
#include "support/test_pixels.h"

#include "support/gl_context.h"

::testing::AssertionResult PixelIs(int x, int y, RGB want) {
  TestPixel p = ReadTestPixel(x, y);
  if (p.r == want.r && p.g == want.g && p.b == want.b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p.r)
                                       << ", " << int(p.g) << ", " << int(p.b) << "), want ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}
