// Cheaper fragments for a textured draw: replace for an opaque white colour, the alpha test under a blend.
#include "draw/fill.h"

#include <GL/gl.h>

#include "draw/gl_state.h"

bool ZeroAlphaAddsNothing() {
  const GLStateCopy& s = GLState::current;
  return s.blend && s.blend_src == GL_SRC_ALPHA && (s.blend_dst == GL_ONE_MINUS_SRC_ALPHA || s.blend_dst == GL_ONE);
}

bool ColourLeavesPicture() {
  const GLStateCopy& s = GLState::current;
  // Exactly one in all four: a colour a hair under white does change the picture.
  return s.tex_env_mode == GL_MODULATE && s.colour[0] == 1.0f && s.colour[1] == 1.0f && s.colour[2] == 1.0f &&
         s.colour[3] == 1.0f;
}

PlainFill BeginPlainFill() {
  PlainFill fill;
  if (ColourLeavesPicture()) {
    GLState::TexEnvMode(GL_REPLACE);
    fill.replaced = true;
  }
  if (!GLState::current.alpha_test && ZeroAlphaAddsNothing()) {
    GLState::AlphaFunc(GL_GREATER, 0.0f);
    GLState::Enable(GL_ALPHA_TEST);
    fill.alpha_tested = true;
  }
  return fill;
}

void EndPlainFill(const PlainFill& fill) {
  if (fill.replaced) GLState::TexEnvMode(GL_MODULATE);
  if (fill.alpha_tested) GLState::Disable(GL_ALPHA_TEST);
}
