// Cheaper fragments for a textured draw that leave every pixel as the plain draw would.
#pragma once

// What BeginPlainFill changed, for EndPlainFill to put back.
struct PlainFill {
  bool replaced = false;      // the texture environment went from modulate to replace
  bool alpha_tested = false;  // the alpha test was switched on
};

// Looks at the current GL state just before a textured draw and takes the cheaper equivalent:
// - colour opaque white under modulate: the picture replaces the colour instead (modulating by
//   one changes nothing, and the renderer then skips the colour altogether);
// - blending on with source alpha as the source factor and one or one minus source alpha as the
//   destination's, added: the alpha test drops every fragment of alpha 0 before it is blended,
//   since such a fragment leaves its pixel exactly as it was.
// Anything else is left as it is. EndPlainFill(result) puts the state back.
PlainFill BeginPlainFill();
void EndPlainFill(const PlainFill& fill);
