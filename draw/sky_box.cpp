// The sky-box cube: six inward-facing textured faces. The game never draws a sky box.
#include "draw/sky_box.h"
#include "draw/gl_state.h"

#include <GL/gl.h>

namespace {

// Texture coordinates come first, so each corner row in RenderSkyBoxMask reads u, v, x, y, z.
struct Corner {
  float u, v, x, y, z;
};

void Face(unsigned int texture, float nx, float ny, float nz, const Corner (&c)[4]) {
  GLState::BindTexture(texture);
  // The bind must reach GL before glBegin, since GL allows no texture change until glEnd.
  GLState::Apply();
  glBegin(GL_QUADS);
  for (const Corner& k : c) {
    glNormal3f(nx, ny, nz);  // with every corner (see TexturedQuad)
    glTexCoord2f(k.u, k.v);
    glVertex3f(k.x, k.y, k.z);
  }
  glEnd();
}

}  // namespace

// Corners run clockwise seen from inside, so under GL's default winding the viewer sees back
// faces, and culling those would drop all six.
void RenderSkyBoxMask(unsigned int left, unsigned int right, unsigned int front,
                      unsigned int back, unsigned int top, unsigned int bottom) {
  // Across left, front, right and back u climbs from 0 to 1 in turn: left ends at x -1, z 1, where
  // front starts.
  Face(front, 0, 0, -1, {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}});
  Face(back, 0, 0, 1, {{1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}});
  Face(top, 0, -1, 0, {{0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}});
  // Continues the back picture, not the front: along z -1 both have u 1 at x -1.
  Face(bottom, 0, 1, 0, {{1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}});
  Face(right, -1, 0, 0, {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}});
  Face(left, 1, 0, 0, {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}});
}
