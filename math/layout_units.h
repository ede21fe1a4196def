// Window pixels to layout units (512 x 512, y upwards): one pointer mapping for each truncation rule.
#pragma once

// Both rules map, in single precision, x to 512 * x / window_w and y to 512 - 512 * y / window_h
// (window pixels count from the top left with y downwards, layout units from the bottom left with
// y upwards) and truncate toward zero, so a pointer just left of the window still maps to 0, not
// to -1. They differ only where the result is a value no int holds (a window without a size, or a
// huge coordinate over a tiny window):

// Or zero: such a value gives 0. The frame loop's rule (the cursor sprite and the click effect)
// and the game pass's (the field click), which map the input state's pointer.
int LayoutXOrZero(float window_w, float x);
int LayoutYOrZero(float window_h, float y);

// Saturating: such a value is pinned to the nearer end of int (not a number gives 0), so that the
// pointer stays outside everything rather than jumping to 0. The buttons' rule and the carrots'
// hover test, which map the GUI's pointer (GUILab_inf::cursor); they themselves take a window
// without a size as no pointer at all.
int LayoutXSaturating(float window_w, float x);
int LayoutYSaturating(float window_h, float y);
