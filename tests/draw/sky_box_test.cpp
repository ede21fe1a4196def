// The sky box seen from its centre: each face shows its own texture and is lit from inside.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "draw/sky_box.h"
#include "draw/gl_state.h"
#include "support/gl_context.h"
#include "support/test_textures.h"

TEST(SkyBox, EachFaceShowsItsTextureAndFacesTheViewer) {
  RequireGLContext();
  GLState::Viewport(0, 0, 512, 512);
  GLState::MatrixMode(GL_PROJECTION);
  GLState::LoadIdentity();
  GLState::Perspective(90, 1, 0.1, 10);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::Disable(GL_DEPTH_TEST);
  GLState::Disable(GL_BLEND);
  GLState::Enable(GL_TEXTURE_2D);
  GLState::TexEnvMode(GL_MODULATE);

  struct Face {
    const char* name;
    float angle, ax, ay, az;  // turns the view towards the face
    unsigned char r, g, b;
  } faces[] = {
      {"left", -90, 0, 1, 0, 255, 0, 0},    {"right", 90, 0, 1, 0, 0, 255, 0},
      {"front", 180, 0, 1, 0, 0, 0, 255},   {"back", 0, 0, 1, 0, 255, 255, 0},
      {"top", -90, 1, 0, 0, 0, 255, 255},   {"bottom", 90, 1, 0, 0, 255, 0, 255},
  };
  GLuint t[6];
  for (int i = 0; i < 6; ++i) {
    t[i] = SolidTestTexture(faces[i].r, faces[i].g, faces[i].b);
  }

  // A light at the centre: only a face whose normal points into the cube is lit.
  const GLfloat white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1}, at_centre[4] = {0, 0, 0, 1};
  GLState::LoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, at_centre);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);

  for (bool lit : {false, true}) {
    if (lit) {
      GLState::Enable(GL_LIGHTING);
      GLState::Enable(GL_LIGHT0);
    }
    for (const Face& f : faces) {
      GLState::ClearColor(0.5f, 0.5f, 0.5f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      GLState::LoadIdentity();
      GLState::Rotate(f.angle, f.ax, f.ay, f.az);
      RenderSkyBoxMask(t[0], t[1], t[2], t[3], t[4], t[5]);
      TestPixel p = ReadTestPixel(256, 256);
      SCOPED_TRACE(testing::Message() << f.name << (lit ? " lit" : " unlit"));
      // Lit per corner, each at 1 / sqrt(3) of the way round from straight on; a face turned
      // outwards would be black.
      const float light = lit ? 0.57735f : 1.0f;
      EXPECT_NEAR(p.r, f.r * light, 12);
      EXPECT_NEAR(p.g, f.g * light, 12);
      EXPECT_NEAR(p.b, f.b * light, 12);
    }
  }
  GLState::Disable(GL_LIGHTING);
  GLState::Disable(GL_LIGHT0);
  GLState::LoadIdentity();
  GLState::MatrixMode(GL_PROJECTION);
  GLState::LoadIdentity();
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::ClearColor(0, 0, 0, 1);
}
