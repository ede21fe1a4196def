// Pictures from the texture pack: a "_info" header record and a "_data" RGBA record become a texture.
#pragma once

#include <vector>

#include "assets/Database.h"

// The "_info" record: 8 bytes, width then height, little-endian int32.
struct TextureInfo {
  int width;
  int height;
  TextureInfo();
};

// The widest and tallest picture the pack may hold; larger headers are refused before any allocation.
constexpr int kMaxTextureSide = 16384;

extern Database Textures_db;  // the game's pack, assigned "textures_pack" at start-up
extern bool texture_pack_missing;  // start-up found no pack: the pictures fail without a line each

// Start-up's pack: assigns Textures_db the pack of that base name. False, after one line through
// the failure sink, when its data file or pointers list can't be opened (the line names the
// folder looked in) or the list is broken; the pictures then fail as the pack lets them.
bool OpenTexturePack(const char* base_name);

// Reads the picture's two records from the pack into memory, without GL. False (and nothing stored)
// when a record is missing, the header is not 8 bytes, its size is zero, negative or too large, or the
// "_data" record is not width x height x 4 bytes or lies beyond the data file.
bool ReadTexturePicture(Database& db, const char* picture, TextureInfo* info,
                        std::vector<unsigned char>* pixels);

// Uploads RGBA pixels as a new nearest-filtered, edge-clamped texture into *texture; false (and
// *texture unchanged) when the size is not one the current GL context can take.
// The picture's visible texels are found on the way (see VisibleTexelBox).
bool UploadTexture(unsigned int* texture, const TextureInfo& info, const unsigned char* pixels);

// The texels of a picture with alpha above zero: columns x0 to x1 and rows y0 to y1, the ends
// excluded, rows counted from the first of the data (the picture's bottom), in a picture of
// width x height. A picture with no such texel has x0 = x1 and y0 = y1.
struct TexelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width = 0, height = 0;
  unsigned long upload = 0;  // UploadTexture's count of uploads when it found this box: 1, 2, ...
};

// The smallest box around the texels with alpha above zero of RGBA pixels, rows first.
TexelBox FindVisibleTexels(int width, int height, const unsigned char* pixels);

// The box UploadTexture found for that texture name; false for a name it did not upload.
bool VisibleTexelBox(unsigned int texture, TexelBox* box);

// Reads a picture from Textures_db and uploads it; a failure is told in one line (none while
// the pack is missing).
bool LoadTextureFromDB(unsigned int* texture, const char* picture);
bool LoadTexture(unsigned int* texture, const char* picture, bool unused);
