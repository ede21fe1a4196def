// One real GLUT window for the tests that draw: Mesa's software renderer under Xvfb.
#pragma once

// Opens the test window on first use (512 x 512 pixels) and makes its GL context current.
// Fails the calling test when there is no X display to open it on.
void RequireGLContext();

// Resizes the test window and waits until GLUT reports the new size.
void ResizeTestWindow(int width, int height);

// Reads back the RGBA pixel at window pixel (x, y), y counted from the bottom, from the back buffer.
struct TestPixel { unsigned char r, g, b, a; };
TestPixel ReadTestPixel(int x, int y);
