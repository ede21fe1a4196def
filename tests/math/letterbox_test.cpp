// The largest 16:9 box of a window: a 16:9 window is its own box, a wider one has bars at its
// sides, a taller one above and below, every box is centred, and a window without a size is left
// as it is.
#include "math/letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(Letterbox, LargestCentred16By9Box) {
  struct Case {
    int w, h;
    PictureBox box;  // x, top, bottom, width, height
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 0, 1280, 720}},     {1920, 1080, {0, 0, 0, 1920, 1080}},
      {640, 480, {0, 60, 60, 640, 360}},      {1280, 1024, {0, 152, 152, 1280, 720}},
      {1024, 512, {57, 0, 0, 910, 512}},      {1366, 768, {0, 0, 0, 1365, 768}},
      {2079, 1170, {0, 0, 1, 2079, 1169}},    {1281, 720, {0, 0, 0, 1280, 720}},
      {512, 513, {0, 112, 113, 512, 288}},    {1, 1, {0, 0, 0, 1, 1}},
      {0, 720, {0, 0, 0, 0, 720}},            {1280, -3, {0, 0, 0, 1280, -3}},
      {2000000000, 9, {999999992, 0, 0, 16, 9}},
  };
  for (const Case& c : cases) {
    const PictureBox b = Letterbox(c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(b.x, c.box.x);
    EXPECT_EQ(b.top, c.box.top);
    EXPECT_EQ(b.bottom, c.box.bottom);
    EXPECT_EQ(b.width, c.box.width);
    EXPECT_EQ(b.height, c.box.height);
  }
}

}  // namespace
