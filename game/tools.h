// The player's tools: their icons, the field click, tool switching and the cursor picture.
#pragma once

struct Oscillator;

// The three tool buttons show normal, selected or disabled pictures (only with a selected hole).
void UpdateToolIcons();

// A press in the field sends one rabbit out of the selected hole with the current tool.
// X, Y: the cursor in layout units (Y upwards). `lmp` is the frame pass's "press already used".
void FieldClick(int X, int Y, bool& lmp);

// Tool changes by button or key, the screen buttons, the fall-backs to move and, in build mode,
// the pulsing highlight of the empty plots driven by `signal`.
void ToolSwitching(int clicked, int hovered, Oscillator& signal);

// The cursor picture for the current tool and what lies under the cursor.
void ChooseCursor(int Y);
