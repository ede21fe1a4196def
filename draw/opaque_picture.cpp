// Whether an uploaded picture is opaque in every texel: read back once per name and remembered.
#include "draw/opaque_picture.h"

#include <GL/gl.h>

#include <cstddef>
#include <map>
#include <vector>

#include "assets/textures.h"

namespace {

// The answers so far, with the upload they were found for: a name uploaded again is read again.
struct OpaqueAnswer {
  unsigned long upload = 0;
  bool opaque = false;
};
std::map<unsigned int, OpaqueAnswer> answers;

bool ReadBackOpaque(unsigned int texture, int width, int height) {
#ifdef __EMSCRIPTEN__
  (void)texture;
  (void)width;
  (void)height;
  return false;  // WebGL cannot read a texture back
#else
  GLint bound = 0, pack_alignment = 4;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack_alignment);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  bool opaque = w == width && h == height && w > 0 && h > 0;
  if (opaque) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack_alignment);
    for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return opaque;
#endif
}

}  // namespace

bool PictureWhollyOpaque(unsigned int texture) {
  TexelBox box;
  if (!VisibleTexelBox(texture, &box) || box.width <= 0 || box.height <= 0) return false;
  // A picture with a clear margin cannot be opaque; the box says so without a read-back.
  if (box.x0 != 0 || box.y0 != 0 || box.x1 != box.width || box.y1 != box.height) return false;
  auto found = answers.find(texture);
  if (found != answers.end() && found->second.upload == box.upload) return found->second.opaque;
  OpaqueAnswer answer;
  answer.upload = box.upload;
  answer.opaque = ReadBackOpaque(texture, box.width, box.height);
  answers[texture] = answer;
  return answer.opaque;
}
