// Small textures for the tests that draw: any picture, one colour, or plain white.
#pragma once

#include <vector>

#include "assets/textures.h"

// A nearest-filtered RGBA texture of width x height texels, rows bottom first; left bound.
unsigned int MakeTestTexture(int width, int height, const std::vector<unsigned char>& rgba);

// The same picture uploaded as the pack's pictures are (UploadTexture: its visible texels known);
// fails the calling test when the upload does. Give such names back only where no later test
// can get the name again for a picture of its own (the box stays with the name).
unsigned int UploadPackPicture(int width, int height, const std::vector<unsigned char>& rgba);

// A side x side texture of one colour, opaque unless told otherwise; left bound.
unsigned int SolidTestTexture(unsigned char r, unsigned char g, unsigned char b,
                              unsigned char a = 255, int side = 1);

// One 1 x 1 opaque white texture, made at the first call and the same name ever after.
unsigned int WhiteTestTexture();

// A copy of a picture's pixels read from a pack the way the game reads them (OpenPicture); false
// where OpenPicture refuses it, the outputs then untouched.
bool ReadPicturePixels(Database& pack, const char* picture, TextureInfo* info, std::vector<unsigned char>* pixels);
