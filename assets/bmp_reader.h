// A small Windows bitmap reader: 1-, 4-, 8- and 24-bit pictures into an RGB pixel block.
#pragma once

#include <cstddef>
#include <string>

// The decoded picture: pixel (x, y) component c (0 red, 1 green, 2 blue) is byte
// (x + y * width) * 3 + c; row 0 is the first row stored in the file.
struct BMPClass {
  int width;
  int height;
  unsigned char* pixels;  // width * height * 3 bytes, owned

  BMPClass();
  ~BMPClass();
  BMPClass(const BMPClass&) = delete;
  BMPClass& operator=(const BMPClass&) = delete;

  unsigned char* pixel(int x, int y, int c);
  void allocateMem();  // frees any previous block, allocates width * height * 3 bytes
};

// Error codes: 0 fine, 'b' not "BM", 'f' read error, file shorter than its pixels or no memory,
// 'o' cannot open, 'u' unknown format (bits per pixel other than 1, 4, 8, 24, or a negative width).
char BMPLoad(std::string file_name, BMPClass& bmp);
char BMPLoad(std::string file_name);
std::string TranslateBMPError(char error);

// Decodes a whole bitmap file held in memory; the same codes as BMPLoad ('o' never).
// On any error the picture is left as it was.
char BMPDecode(const unsigned char* file, std::size_t size, BMPClass& bmp);
