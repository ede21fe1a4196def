// Exact pixel checks for the tests that draw.
#include "support/test_pixels.h"

#include <GL/gl.h>

#include <algorithm>

#include "support/gl_context.h"

::testing::AssertionResult PixelIs(int x, int y, RGB want) {
  // Alpha is left out of the comparison.
  TestPixel p = ReadTestPixel(x, y);
  if (p.r == want.r && p.g == want.g && p.b == want.b) return ::testing::AssertionSuccess();
  // Without the int casts the stream would print the bytes as characters.
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p.r)
                                       << ", " << int(p.g) << ", " << int(p.b) << "), want ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}

std::vector<unsigned char> ReadTestWindow(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads whichever buffer is selected: ReadTestPixel selects the back buffer, and a
  // double-buffered context starts with it.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

int DifferentValues(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  // Sizes that differ give the larger one, which is at least 1, so a mismatch can't pass for
  // equality.
  if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
  int n = 0;
  // Counts bytes, not pixels: one pixel that differs in all four channels adds 4.
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}
