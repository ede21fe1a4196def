// Small textures for the tests that draw.
#include "support/test_textures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>

#include "assets/textures.h"
#include "draw/gl_state.h"

// Solid and white textures are both made through this upload, while UploadPackPicture goes through
// UploadTexture and ReadPicturePixels only copies pixels out. The uploads need a current GL
// context.
unsigned int MakeTestTexture(int width, int height, const std::vector<unsigned char>& rgba) {
  unsigned int name = 0;
  glGenTextures(1, &name);
  GLState::BindTexture(name);
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return name;
}

unsigned int UploadPackPicture(int width, int height, const std::vector<unsigned char>& rgba) {
  TextureInfo info;
  info.width = width;
  info.height = height;
  unsigned int texture = 0;
  EXPECT_TRUE(UploadTexture(&texture, info, rgba.data()));
  return texture;
}

unsigned int SolidTestTexture(unsigned char r, unsigned char g, unsigned char b, unsigned char a,
                              int side) {
  std::vector<unsigned char> rgba;
  // Four bytes go in per texel: side 2 gives 4 texels, 16 bytes.
  for (int i = 0; i < side * side; ++i) rgba.insert(rgba.end(), {r, g, b, a});
  return MakeTestTexture(side, side, rgba);
}

unsigned int WhiteTestTexture() {
  // GL never generates the name 0, so it can mean not made yet. A caller that deleted this texture
  // would leave the stale name here.
  static unsigned int white = 0;  // made once per test process
  if (white == 0) white = SolidTestTexture(255, 255, 255);
  return white;
}

bool ReadPicturePixels(Database& pack, const char* picture, TextureInfo* info, std::vector<unsigned char>* pixels) {
  PictureView view;
  if (!OpenPicture(pack, picture, &view)) return false;
  *info = view.info;
  // Copied while the view is still open, so the caller's bytes do not depend on it after
  // ClosePicture.
  pixels->assign(view.pixels, view.pixels + view.bytes);
  ClosePicture(&view);
  return true;
}
