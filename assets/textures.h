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

// Reads the picture's two records from the pack into memory, without GL. False (and nothing stored)
// when a record is missing, the header is not 8 bytes, its size is zero, negative or too large, or the
// "_data" record is not width x height x 4 bytes or lies beyond the data file.
bool ReadTexturePicture(Database& db, const char* picture, TextureInfo* info,
                        std::vector<unsigned char>* pixels);

// Uploads RGBA pixels as a new nearest-filtered, edge-clamped texture into *texture; false (and
// *texture unchanged) when the size is not one the current GL context can take.
bool UploadTexture(unsigned int* texture, const TextureInfo& info, const unsigned char* pixels);

bool LoadTextureFromDB(unsigned int* texture, const char* picture);
bool LoadTexture(unsigned int* texture, const char* picture, bool unused);
