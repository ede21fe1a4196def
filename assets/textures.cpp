// Textures from the pack: a picture's size from its header record, its pixels uploaded to GL from where the pack holds them.
#include "assets/textures.h"

#include <GL/gl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "assets/little_endian.h"
#include "assets/load_report.h"
#include "assets/paths.h"
#include "sys/sys.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

Database Textures_db;  // empty until start-up assigns the game's pack; lives for the whole run
bool texture_pack_missing = false;
bool pack_map_whole_file = true;
void (*texture_upload_notice)(unsigned int texture) = nullptr;

TextureInfo::TextureInfo() : width(0), height(0) {}

namespace {

// Every uploaded picture's visible texels, by texture name; the pack's pictures live for the run.
std::unordered_map<unsigned int, TexelBox> visible_texels;

}  // namespace

namespace {

// The pack's data file mapped whole and read-only, for the pictures start-up loads one after
// another: one open and one mapping serve them all, where each picture used to open the file three
// times and map a record of its own (a few milliseconds of start-up over the pack). Before every
// record the file is looked at again (one stat): a data file replaced, grown or cut since is mapped
// afresh, so no record is read from an old or shortened file. A record's pages are given back once
// it is uploaded, so the mapping holds no memory between pictures. The browser's file system copies
// whatever is mapped into the program's own memory: there only the record itself is mapped, and
// unmapped again once it has been read (pack_map_whole_file). Let go of when start-up ends
// (ClosePackMapping).
struct PackMapping {
  std::string path;
  SysFileInfo file;  // the data file's, measured on the descriptor mapped
  SysMapping map;    // nothing mapped: map.bytes is nullptr
};
PackMapping pack_mapping;

void Unmap(PackMapping& m) {
  SysUnmap(&m.map);
  m = PackMapping();
}

bool SameFile(const PackMapping& m, const char* path, const SysFileInfo& now) {
  return m.map.bytes && m.path == path && m.file.device == now.device && m.file.inode == now.inode &&
         m.file.size == now.size && m.file.modified_ns == now.modified_ns;
}

// The record of `db` (its key checks already made) as the data file holds it now, at *at; false,
// reported as a read of it reports, when the file cannot be opened or mapped or ends inside it.
bool MapRecord(Database& db, const char* key, unsigned long size, const unsigned char** at) {
  const Database::Key& record = db.keys[static_cast<size_t>(db.GetKeyID(key))];
  PackMapping& m = pack_mapping;
  SysFileInfo now;
  if (pack_map_whole_file && SysInfoOfPath(db.db_path, &now) && SameFile(m, db.db_path, now)) {
    if (!db.CanReadWithin(key, size, m.file.size)) return false;
    *at = m.map.bytes + record.offset;
    return true;
  }
  Unmap(m);
  SysFile file;
  if (!SysOpenRead(db.db_path, &file, nullptr)) {
    db.PrintError("[reading] fail to open database (%s)", db.db_path);
    return false;
  }
  // The file measured is the one mapped, on the same descriptor.
  if (!SysInfoOfFile(file, &now) || !db.CanReadWithin(key, size, now.size)) {
    SysClose(&file);
    return false;
  }
  SysMapping map;
  const bool mapped = pack_map_whole_file ? SysMap(file, 0, static_cast<size_t>(now.size), &map)
                                          : SysMap(file, record.offset, size, &map);
  SysClose(&file);
  if (!mapped) {
    db.PrintError("[reading] key '%s' could not be mapped from database (%s)", key, db.db_path);
    return false;
  }
  m.path = db.db_path;
  m.file = now;
  m.map = map;
  *at = pack_map_whole_file ? m.map.bytes + record.offset : m.map.bytes;
  return true;
}

// A record seen where it lies, for the time of its use: inside a pack held in memory, or inside
// a mapping of the pack's data file. Every check of Database::Read is made, in its order and with
// its messages; nothing is zero-filled or copied on the way.
bool ViewRecord(Database& db, const char* key, unsigned long size, const unsigned char** at) {
  if (db.in_memory) {
    if (!db.CanRead(key, size)) return false;
    *at = db.data_image.data() + db.keys[static_cast<size_t>(db.GetKeyID(key))].offset;
    return true;
  }
  // The key's own checks come before the file is opened, as Read makes them.
  return db.CanReadWithin(key, size, std::numeric_limits<long long>::max()) && MapRecord(db, key, size, at);
}

// Gives the pages of a record of the pack's mapping back once it has been read.
void ReleaseRecordPages(const unsigned char* at, unsigned long size) {
  PackMapping& m = pack_mapping;
  if (!m.map.bytes || at < m.map.bytes || at >= m.map.bytes + m.map.size) return;
  if (!pack_map_whole_file) {
    Unmap(m);
    return;
  }
  SysReleasePages(m.map, at, size);
}

// The picture's "_info" record: its size, each side within kMaxTextureSide, so that the pixel
// record's width x height x 4 bytes stay well inside 32 bits.
bool ReadTextureHeader(Database& db, const std::string& name, TextureInfo* info, unsigned long* bytes) {
  unsigned char header[8];
  const unsigned char* at = nullptr;
  if (!ViewRecord(db, (name + "_info").c_str(), sizeof header, &at)) {
    return false;
  }
  std::memcpy(header, at, sizeof header);
  TextureInfo read;
  read.width = GetLE32Signed(header);
  read.height = GetLE32Signed(header + 4);
  if (read.width <= 0 || read.height <= 0 || read.width > kMaxTextureSide ||
      read.height > kMaxTextureSide) {
    return false;
  }
  *info = read;
  *bytes = static_cast<unsigned long>(read.width) * static_cast<unsigned long>(read.height) * 4ul;
  return true;
}

}  // namespace

void ClosePackMapping() { Unmap(pack_mapping); }

bool OpenPicture(Database& db, const char* picture, PictureView* view) {
  if (!view) return false;
  *view = PictureView();
  if (!picture) return false;
  // The keys are made from a copy: the picture's name may be dynstr's buffer.
  const std::string name = picture;
  TextureInfo info;
  unsigned long bytes = 0;
  const unsigned char* pixels = nullptr;
  if (!ReadTextureHeader(db, name, &info, &bytes) || !ViewRecord(db, (name + "_data").c_str(), bytes, &pixels)) {
    return false;
  }
  view->info = info;
  view->pixels = pixels;
  view->bytes = bytes;
  return true;
}

void ClosePicture(PictureView* view) {
  if (!view) return;
  if (view->pixels) ReleaseRecordPages(view->pixels, view->bytes);
  *view = PictureView();
}

bool UploadTexture(unsigned int* texture, const TextureInfo& info, const unsigned char* pixels) {
  if (!texture || !pixels || info.width <= 0 || info.height <= 0) {
    return false;
  }
  // Asked once: every context the game makes has the same limits.
  static GLint max_side = 0;
  if (max_side <= 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
  if (info.width > max_side || info.height > max_side) {
    return false;
  }
  glGenTextures(1, texture);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, *texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, info.width, info.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (texture_upload_notice) texture_upload_notice(*texture);
  // Searched after the upload, which has just brought the texels into the cache (searched first,
  // the search meets the pack's pages cold and takes twice as long).
  visible_texels[*texture] = FindVisibleTexels(info.width, info.height, pixels);
  return true;
}

TexelBox FindVisibleTexels(int width, int height, const unsigned char* pixels) {
  TexelBox box;
  box.width = width;
  box.height = height;
  const size_t stride = static_cast<size_t>(width) * 4;
  const auto alpha = [&](int x, int y) { return pixels[stride * static_cast<size_t>(y) + 4 * static_cast<size_t>(x) + 3]; };
  const auto row_visible = [&](int y) {
    for (int x = 0; x < width; ++x) {
      if (alpha(x, y)) return true;
    }
    return false;
  };
  // Each side is sought from the outside in and stops at the first visible texel: an opaque
  // picture costs a texel or two a row, and start-up reads no more than the margins.
  int y0 = 0;
  while (y0 < height && !row_visible(y0)) ++y0;
  if (y0 == height) return box;
  int y1 = height;
  while (!row_visible(y1 - 1)) --y1;
  int x0 = width, x1 = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < x0; ++x) {
      if (alpha(x, y)) {
        x0 = x;
        break;
      }
    }
    for (int x = width - 1; x >= x1; --x) {
      if (alpha(x, y)) {
        x1 = x + 1;
        break;
      }
    }
  }
  box.x0 = x0;
  box.y0 = y0;
  box.x1 = x1;
  box.y1 = y1;
  // Only a picture visible to its very edges can be opaque; then every alpha is looked at, in
  // blocks of 64 texels whose words are and-ed together (a loop without an exit inside the block,
  // so the compiler makes it vector code), stopping after the first block with a clear texel.
  if (x0 == 0 && y0 == 0 && x1 == width && y1 == height) {
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const std::uint64_t alphas = 0xff000000ff000000ull;  // the alpha bytes of two texels, either byte order
    constexpr size_t kBlock = 64;
    bool opaque = true;
    size_t i = 0;
    for (; opaque && i + kBlock <= texels; i += kBlock) {
      std::uint64_t words[kBlock / 2];
      std::memcpy(words, pixels + 4 * i, sizeof words);
      std::uint64_t all = alphas;
      for (const std::uint64_t word : words) all &= word;
      opaque = (all & alphas) == alphas;
    }
    for (; opaque && i < texels; ++i) opaque = pixels[4 * i + 3] == 255;
    box.opaque = opaque;
  }
  return box;
}

bool VisibleTexelBox(unsigned int texture, TexelBox* box) {
  const auto found = visible_texels.find(texture);
  if (found == visible_texels.end()) return false;
  *box = found->second;
  return true;
}

namespace {

// A pack message as the reason of a failed load: without its "[reading] " tag.
std::string PackWhy(const std::string& message) {
  const size_t tag_end = message.find("] ");
  return !message.empty() && message[0] == '[' && tag_end != std::string::npos ? message.substr(tag_end + 2)
                                                                                : message;
}

}  // namespace

bool OpenTexturePack(const char* base_name) {
  Textures_db = Database(base_name);
  texture_pack_missing = false;
  // Started outside its data folder the game finds no pack: one line says where it looked,
  // instead of one per picture.
  for (const char* path : {Textures_db.db_path, Textures_db.pl_path}) {
    std::string reason;
    std::FILE* f = SysOpenStream(path, &reason);
    if (f) {
      std::fclose(f);
      continue;
    }
    std::string folder;
    const char* where = SysCurrentFolder(&folder) ? folder.c_str() : "the folder it was started in";
    std::string why = std::string("cannot be opened in ") + where + " (" + reason +
                      "); start the game from its data folder, or with the launcher \"tarrowby\"";
    ReportLoadFailure("pack", path, why.c_str());
    texture_pack_missing = true;
    return false;
  }
  if (!Textures_db.error.empty()) {
    // The list is there but broken: read again for the message that says where it ends.
    Textures_db.ReadPList();
    ReportLoadFailure("pack", Textures_db.pl_path, PackWhy(Textures_db.error).c_str());
    return false;
  }
  return true;
}

bool LoadTextureFromDB(unsigned int* texture, const char* picture) {
  Textures_db.error.clear();
  PictureView view;
  if (!OpenPicture(Textures_db, picture, &view)) {
    // A missing pack has been told once already.
    if (!texture_pack_missing) {
      const std::string why = Textures_db.error.empty()
                                  ? std::string("its \"_info\" record gives no picture size the game takes")
                                  : PackWhy(Textures_db.error);
      ReportLoadFailure("picture", picture, why.c_str());
    }
    return false;
  }
  const bool uploaded = UploadTexture(texture, view.info, view.pixels);
  const TextureInfo info = view.info;
  ClosePicture(&view);
  if (!uploaded) {
    const std::string why = "is " + std::to_string(info.width) + " x " + std::to_string(info.height) +
                            " pixels, more than this GL takes";
    ReportLoadFailure("picture", picture, why.c_str());
    return false;
  }
  return true;
}

bool LoadTexture(unsigned int* texture, const char* picture, bool) {
  return LoadTextureFromDB(texture, picture);
}
