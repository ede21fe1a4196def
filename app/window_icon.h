// The window's icon file "icon": the game's icon at a few sizes, as X's _NET_WM_ICON wants them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The file, made by tools/icon from the game's icon drawings: for each size, little-endian 32-bit
// words: the width, the height, then width x height pixels as 0xAARRGGBB, rows top to bottom.
extern const char kWindowIconFile[];

// The words of a whole, well-made icon file, one word each in an unsigned long (as Xlib's 32-bit
// properties take them); false, and nothing, for anything else: a size of 0 or above 512, more
// than 8 sizes, or a file cut short or running on past its last picture.
bool ParseWindowIcon(const std::string& bytes, std::vector<unsigned long>* words);

// The icon file of the current folder, read and parsed; empty when it is missing or bad (the
// window then has no icon of its own). Never reads more than a bounded number of bytes.
std::vector<unsigned long> ReadWindowIcon();
