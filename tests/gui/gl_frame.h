// Small helpers for the layout and button tests that draw: a clean 512 x 512 frame and textures.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/gl_context.h"

// One layout unit is one pixel: the window is 512 x 512 and the frame cleared to opaque black.
inline void StartFrame() {
  RequireGLContext();
  ResizeTestWindow(512, 512);
  glViewport(0, 0, 512, 512);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glColor4f(1, 1, 1, 1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// A nearest-filtered RGBA texture, rows bottom first.
inline unsigned int MakeTexture(int w, int h, const std::vector<unsigned char>& rgba) {
  unsigned int name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return name;
}

struct RGB { int r, g, b; };

inline ::testing::AssertionResult PixelIs(int x, int y, RGB want) {
  TestPixel p = ReadTestPixel(x, y);
  if (p.r == want.r && p.g == want.g && p.b == want.b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p.r)
                                       << ", " << int(p.g) << ", " << int(p.b) << "), want ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}

const RGB kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255};
