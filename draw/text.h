// Text drawn from the bitmap-font picture, and glPrint, a GLUT-font helper the game never calls.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

extern unsigned int font;  // the font texture; made once at start-up by CreateFontTexture()

// The raw "font" file in memory: width and height (int32 each), then RGBA rows bottom first.
struct FontPicture {
  int32_t width = 0;
  int32_t height = 0;
  const unsigned char* pixels = nullptr;  // width * height * 4 bytes inside the parsed buffer
};

// Reads the font picture from the file's bytes; false (and an empty picture) when the bytes
// are too short for the header or the pixels it announces, or the size is zero or negative.
bool ParseFont(const unsigned char* data, size_t size, FontPicture& out);

// Makes `font` from the file "font" in the current directory. A missing, short or absurd file
// leaves an empty texture, and text then draws nothing.
void CreateFontTexture();

// A printf-style text as glPrintText prints it: cut to 255 characters, empty on a format error.
std::string FormatText(char const* format, va_list args);

// printf-style text in the 512 x 512 layout space; (x, y) is the first glyph's lower left corner,
// size is half a glyph's square; centred text is shifted left by half its advance.
void glPrintText(float x, float y, float size, bool centred, char const* format, ...)
    __attribute__((format(printf, 5, 6)));

int ConvertCharToGlASCII(char c);  // glyph code: byte value (signed) minus 32

// A plain string in GLUT's Times Roman 24 at raster position (x, y, -10); never called by the game.
void glPrint(float x, float y, const char* text);
