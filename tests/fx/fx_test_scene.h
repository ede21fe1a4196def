// Small shared scene for the effect tests: a 512-unit orthographic view and a white texture.
#pragma once

#include <GL/gl.h>

#include "draw/gl_state.h"
#include "fx/particle_emitter.h"
#include "support/gl_context.h"
#include "support/test_textures.h"

// Opens the GL context, clears to black and sets a 512 x 512 orthographic view with texturing on.
inline void SetUpEffectScene() {
  RequireGLContext();
  GLState::Viewport(0, 0, 512, 512);
  GLState::MatrixMode(GL_PROJECTION);
  GLState::LoadIdentity();
  GLState::Ortho(0, 512, 0, 512, -100, 100);
  GLState::MatrixMode(GL_MODELVIEW);
  GLState::LoadIdentity();
  GLState::Disable(GL_DEPTH_TEST);
  GLState::Disable(GL_LIGHTING);
  GLState::Disable(GL_BLEND);
  GLState::Enable(GL_TEXTURE_2D);
  GLState::TexEnvMode(GL_MODULATE);
  GLState::ClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// A loaded-looking emitter: enabled, white texture, one particle per burst that stands still
// with a long life and a quad of half edge `size` when rendered with scale 0.5.
inline KelvaneParticlesFX TestEmitter(float size = 20.0f) {
  KelvaneParticlesFX e;
  e.enabled = true;
  e.texture = WhiteTestTexture();
  e.alpha_blend = 1;
  e.timelife_min = e.timelife_max = 10.0f;
  e.scale_min = e.scale_max = size;
  e.time_step = 100.0f;
  e.loop = 0;
  return e;
}
