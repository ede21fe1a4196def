// Pictures from the texture pack: a "_info" header record and a "_data" RGBA record become a texture.
#pragma once

#include <vector>

#include "assets/pack_database.h"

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

// Start-up maps the pack's data file whole for all its pictures (one open and one mapping); a
// platform whose file system copies whatever is mapped into the program's memory (the browser's)
// sets this to false before start-up, and each record alone is mapped for the time of its read.
extern bool pack_map_whole_file;

// Lets go of the pack's mapping once start-up has read every picture. Each record's pages are
// given back as it is uploaded, but reading the next one maps the cached pages around it too
// (the kernel's fault-around), so without this up to a few megabytes of records already uploaded
// stay counted in the game's memory for the whole run. A later read maps the file afresh.
void ClosePackMapping();

// A picture of the pack as it lies there: its size from the "_info" record and its RGBA pixels,
// bottom row first, viewed where the pack holds them (inside a pack held in memory, or inside a
// mapping of the data file), never copied.
struct PictureView {
  TextureInfo info;
  const unsigned char* pixels = nullptr;
  unsigned long bytes = 0;  // width x height x 4
};

// The one way the game reads a picture of a pack: false (and the view empty) when a record is
// missing, the header is not 8 bytes, its size is zero, negative or too large, or the "_data"
// record is not width x height x 4 bytes or lies beyond the data file; the pack's error says which.
// The view holds until ClosePicture, which gives its pages back.
bool OpenPicture(Database& db, const char* picture, PictureView* view);
void ClosePicture(PictureView* view);

// Uploads RGBA pixels as a new nearest-filtered, edge-clamped texture into *texture; false (and
// *texture unchanged) when the size is not one the current GL context can take. The picture's
// visible texels and whether it is opaque are found on the way, from the pixels in memory (see
// VisibleTexelBox). The new texture stays bound and 2D texturing stays on, and
// texture_upload_notice (when set) is told so.
bool UploadTexture(unsigned int* texture, const TextureInfo& info, const unsigned char* pixels);

// Told of every texture an upload leaves bound with 2D texturing on: the drawing layer keeps its
// own copy of the GL state (draw/gl_state.h) and sets this, so the copy stays true. Null: nobody.
extern void (*texture_upload_notice)(unsigned int texture);

// The texels of a picture with alpha above zero: columns x0 to x1 and rows y0 to y1, the ends
// excluded, rows counted from the first of the data (the picture's bottom), in a picture of
// width x height. A picture with no such texel has x0 = x1 and y0 = y1.
struct TexelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width = 0, height = 0;
  bool opaque = false;  // every texel has alpha 255: whatever the picture is drawn over is hidden
};

// The smallest box around the texels with alpha above zero of RGBA pixels, rows first, and
// whether every texel is opaque.
TexelBox FindVisibleTexels(int width, int height, const unsigned char* pixels);

// The box UploadTexture found for that texture name; false for a name it did not upload.
bool VisibleTexelBox(unsigned int texture, TexelBox* box);

// Reads a picture from Textures_db and uploads it; a failure is told in one line (none while
// the pack is missing).
bool LoadTextureFromDB(unsigned int* texture, const char* picture);
bool LoadTexture(unsigned int* texture, const char* picture, bool unused);
