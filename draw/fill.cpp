// Cheaper fragments for a textured draw: replace for an opaque white colour, the alpha test under a blend.
#include "draw/fill.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// The blends under which a fragment of alpha 0 adds nothing: source times its alpha (zero), plus
// the destination times one. Both the colour and the alpha channels must blend that way.
bool ZeroAlphaAddsNothing() {
  if (!glIsEnabled(GL_BLEND)) return false;
  GLint src_rgb = 0, src_alpha = 0, dst_rgb = 0, dst_alpha = 0, eq_rgb = 0, eq_alpha = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &src_rgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &src_alpha);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst_rgb);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &dst_alpha);
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &eq_rgb);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eq_alpha);
  auto keeps_destination = [](GLint dst) { return dst == GL_ONE_MINUS_SRC_ALPHA || dst == GL_ONE; };
  return src_rgb == GL_SRC_ALPHA && src_alpha == GL_SRC_ALPHA && keeps_destination(dst_rgb) &&
         keeps_destination(dst_alpha) && eq_rgb == GL_FUNC_ADD && eq_alpha == GL_FUNC_ADD;
}

}  // namespace

PlainFill BeginPlainFill() {
  PlainFill fill;
  GLfloat colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
#ifndef __EMSCRIPTEN__
  // The browser's GL emulation keeps the current colour to itself (asked, WebGL logs an error
  // for every draw), so there the picture is always modulated.
  glGetFloatv(GL_CURRENT_COLOR, colour);
#endif
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  // Exactly one in all four: a colour a hair under white does change the picture.
  if (mode == GL_MODULATE && colour[0] == 1.0f && colour[1] == 1.0f && colour[2] == 1.0f && colour[3] == 1.0f) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    fill.replaced = true;
  }
  if (!glIsEnabled(GL_ALPHA_TEST) && ZeroAlphaAddsNothing()) {
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_ALPHA_TEST);
    fill.alpha_tested = true;
  }
  return fill;
}

void EndPlainFill(const PlainFill& fill) {
  if (fill.replaced) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (fill.alpha_tested) glDisable(GL_ALPHA_TEST);
}
