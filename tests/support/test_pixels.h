// Exact pixel checks for the tests that draw, with a readable failure message.
#pragma once

#include <gtest/gtest.h>

#include <vector>

struct RGB { int r, g, b; };
const RGB kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255};

// True when window pixel (x, y), y counted from the bottom, holds exactly that colour.
::testing::AssertionResult PixelIs(int x, int y, RGB want);

// The whole window (width x height from the bottom left) read back as RGBA bytes.
std::vector<unsigned char> ReadTestWindow(int width = 512, int height = 512);

// How many bytes (colour and alpha alike) differ between two read-backs of the same size.
int DifferentValues(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
