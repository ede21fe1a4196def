// Cheaper fragments for a textured draw that leave every pixel as the plain draw would.
#pragma once

// What BeginPlainFill changed, for EndPlainFill to put back.
struct PlainFill {
  bool replaced = false;      // the texture environment went from modulate to replace
  bool alpha_tested = false;  // the alpha test was switched on
};

// Looks at the state the caller set (the copy in draw/gl_state.h, never GL itself) just before a
// textured draw and takes the cheaper equivalent:
// - colour opaque white under modulate: the picture replaces the colour instead (modulating by
//   one changes nothing, and the renderer then skips the colour altogether);
// - a blend in which a fragment of alpha 0 adds nothing (ZeroAlphaAddsNothing): the alpha test
//   drops every such fragment before it is blended, since it leaves its pixel exactly as it was.
// Anything else is left as it is. EndPlainFill(result) puts the state back.
PlainFill BeginPlainFill();
void EndPlainFill(const PlainFill& fill);

// True when blending is on as source alpha plus the destination times one or one minus source
// alpha (the equation is always an add: the game sets no other): a fragment of alpha 0 then
// leaves its pixel as it was.
bool ZeroAlphaAddsNothing();

// True when the colour is opaque white under modulate, so a fragment carries the picture as it is.
bool ColourLeavesPicture();
