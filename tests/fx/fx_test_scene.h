// Small shared scene for the effect tests: a 512-unit orthographic view and a white texture.
#pragma once

#include <GL/gl.h>

#include "fx/KelvaneParticlesFX.h"
#include "support/gl_context.h"

// Opens the GL context, clears to black and sets a 512 x 512 orthographic view with texturing on.
inline void SetUpEffectScene() {
  RequireGLContext();
  glViewport(0, 0, 512, 512);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 512, 0, 512, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

inline unsigned int WhiteTexture() {
  static GLuint name = 0;
  if (name == 0) {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
  return name;
}

// A loaded-looking emitter: enabled, white texture, one particle per burst that stands still
// with a long life and a quad of half edge `size` when rendered with scale 0.5.
inline KelvaneParticlesFX TestEmitter(float size = 20.0f) {
  KelvaneParticlesFX e;
  e.enabled = true;
  e.texture = WhiteTexture();
  e.alpha_blend = 1;
  e.timelife_min = e.timelife_max = 10.0f;
  e.scale_min = e.scale_max = size;
  e.time_step = 100.0f;
  e.loop = 0;
  return e;
}
