// The ".kfx" effect file reader: the header, then emitter blocks up to the end of the file.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/whole_file.h"
#include "fx/effect.h"
#include "fx/text_scan.h"
#include "sys/sys.h"

namespace {

// Reads the RGBA values that follow a "texture:" line. Of each integer only the low 8 bits
// count; a value that can't be read counts as 0. A failed read may still consume a character (a
// lone sign); two failures in a row at the same place mean every later read would fail the same
// way, so the rest are left out (they are 0 as well, and the upload pads them). The loop is thus
// bounded by the file's length, not by the declared size.
void ReadPixels(TextScan& f, size_t count, std::vector<unsigned char>& pixels) {
  pixels.clear();
  // Room at once for as many values as the bytes left can hold (each takes one at least, but for a
  // last failure), however large the size the file declares.
  pixels.reserve(std::min(count, f.size - std::min(f.at, f.size) + 1));
  size_t last_failure = SIZE_MAX;
  for (size_t i = 0; i < count; ++i) {
    int value = 0;
    int got = ScanDecimal(f, &value);
    if (got == 1) {
      pixels.push_back(static_cast<unsigned char>(static_cast<unsigned int>(value) & 0xFFu));
      continue;
    }
    const size_t here = f.at;
    if (got == EOF || here == last_failure) {
      return;
    }
    last_failure = here;
    pixels.push_back(0);
  }
}

// The keys after the pixels, in file order; false at the first one that does not match.
bool ReadSettings(TextScan& f, KelvaneParticlesFX& e) {
  return ScanFormat(f, " particles_limit: %d", &e.particles_limit) == 1 &&
         ScanFormat(f, " spawn_time: %f %f", &e.spawn_time_min, &e.spawn_time_max) == 2 &&
         ScanFormat(f, " spawn_particles: %d %d", &e.spawn_particles_min,
                     &e.spawn_particles_max) == 2 &&
         ScanFormat(f, " spawn_position: %f %f %f %f %f %f", &e.spawn_position_min.x,
                     &e.spawn_position_min.y, &e.spawn_position_min.z, &e.spawn_position_max.x,
                     &e.spawn_position_max.y, &e.spawn_position_max.z) == 6 &&
         ScanFormat(f, " spawn_direction: %f %f %f %f %f %f", &e.spawn_direction_min.x,
                     &e.spawn_direction_min.y, &e.spawn_direction_min.z, &e.spawn_direction_max.x,
                     &e.spawn_direction_max.y, &e.spawn_direction_max.z) == 6 &&
         ScanFormat(f, " particles_acceleration: %f %f %f", &e.acceleration.x, &e.acceleration.y,
                     &e.acceleration.z) == 3 &&
         ScanFormat(f, " particles_rotation: %f %f", &e.rotation_min, &e.rotation_max) == 2 &&
         ScanFormat(f, " particle_random_rot: %d", &e.random_rotation) == 1 &&
         ScanFormat(f, " particles_speed: %f %f", &e.speed_min, &e.speed_max) == 2 &&
         ScanFormat(f, " particles_timelife: %f %f", &e.timelife_min, &e.timelife_max) == 2 &&
         ScanFormat(f, " particles_scale: %f %f", &e.scale_min, &e.scale_max) == 2 &&
         ScanFormat(f, " particles_color_start: %f %f %f %f %f %f", &e.color_start_min.x,
                     &e.color_start_min.y, &e.color_start_min.z, &e.color_start_max.x,
                     &e.color_start_max.y, &e.color_start_max.z) == 6 &&
         ScanFormat(f, " particles_color_end: %f %f %f %f %f %f", &e.color_end_min.x,
                     &e.color_end_min.y, &e.color_end_min.z, &e.color_end_max.x,
                     &e.color_end_max.y, &e.color_end_max.z) == 6 &&
         ScanFormat(f, " billboarding: %d", &e.billboarding) == 1 &&
         ScanFormat(f, " time_delay: %f", &e.time_delay) == 1 &&
         ScanFormat(f, " time_step: %f", &e.time_step) == 1 &&
         ScanFormat(f, " loop: %d\n", &e.loop) == 1;
}

// How far a block got: read to its last key, stopped partway, or not begun at all.
enum class BlockEnd { kWhole, kStopped, kNotBegun };

// One block after its leading white space. A block begins with its "texture:" key; where that
// key does not stand, nothing of the block is read (kNotBegun). From the key on, the numbers are
// read in order until the first one that can't be read: the fields before it keep what was
// read, every later one keeps its default (kStopped). A texture side that is negative or above
// max_side, or a texture that would bring the file's textures past kMaxEffectTexels, can't be
// made: the block counts as not begun. `texels` is the file's total so far.
BlockEnd ReadBlock(TextScan& f, KFX::Block& block, size_t& texels, int max_side) {
  KelvaneParticlesFX& e = block.emitter;
  int at = -1;
  ScanFormat(f, " texture:%n", &at);
  if (at < 0) {
    return BlockEnd::kNotBegun;
  }
  int got = ScanFormat(f, "%d %d %d", &e.texture_width, &e.texture_height, &e.alpha_blend);
  if (e.texture_width < 0 || e.texture_height < 0 || e.texture_width > max_side ||
      e.texture_height > max_side) {
    return BlockEnd::kNotBegun;
  }
  size_t area = static_cast<size_t>(e.texture_width) * static_cast<size_t>(e.texture_height);
  if (area > KFX::kMaxEffectTexels - texels) {
    return BlockEnd::kNotBegun;
  }
  texels += area;
  if (got != 3) {
    return BlockEnd::kStopped;
  }
  ReadPixels(f, area * 4u, block.pixels);
  return ReadSettings(f, e) ? BlockEnd::kWhole : BlockEnd::kStopped;
}

}  // namespace

namespace KFX {

// After a header that passed, the result is true whatever the blocks hold. A block that stops
// matching its keys stays, partly read and enabled (the defaults fill the rest); the reading
// then goes on with the next block. The first place where a block should begin but no
// "texture:" key stands, or the first texture that can't be made, ends the reading and adds no
// emitter: every block that is kept consumes that key, so the loop ends within the file's length.
bool ParseEffectFile(const unsigned char* bytes, std::size_t size, std::vector<Block>& blocks,
                     std::string* why, int max_side) {
  blocks.clear();
  if (max_side < 0 || max_side > kMaxTextureSide) max_side = kMaxTextureSide;
  auto refuse = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (size == 0) {
    return refuse("is empty");
  }
  // The file's rules are those of formatted scanning (white space, number syntax, what a failed
  // read consumes): the bytes are scanned in memory by those rules (fx/text_scan.h).
  TextScan f{bytes, size, 0};
  char magic[3];
  for (char& c : magic) {
    int ch = ScanByte(f);
    c = static_cast<char>(ch == EOF ? 0 : ch);
  }
  int version = 0;
  const bool is_kfx = magic[0] == 'K' && magic[1] == 'F' && magic[2] == 'X';
  const bool has_version = is_kfx && ScanFormat(f, " ver: %d", &version) == 1;
  bool ok = has_version && version == 2;
  size_t texels = 0;
  while (ok) {
    // White space after the last block (or after the header) ends the file cleanly.
    ScanFormat(f, " ");
    if (ScanAtEnd(f)) {
      break;
    }
    blocks.emplace_back();
    if (ReadBlock(f, blocks.back(), texels, max_side) == BlockEnd::kNotBegun) {
      blocks.pop_back();
      break;
    }
    blocks.back().emitter.enabled = true;
  }
  if (!is_kfx) return refuse("does not begin with \"KFX\"");
  if (!has_version) return refuse("has no \"ver:\" number after \"KFX\"");
  if (!ok) return refuse("is version " + std::to_string(version) + "; the game reads version 2");
  return true;
}

bool ReadEffectFile(const char* path, std::vector<Block>& blocks, std::string* why, int max_side) {
  blocks.clear();
  std::string failure;
  std::FILE* f = SysOpenStream(path, &failure);
  if (f == nullptr) {
    if (why) *why = "cannot be opened (" + failure + ")";
    return false;
  }
  std::vector<unsigned char> bytes;
  bool read = ReadWholeFile(f, bytes);
  std::fclose(f);
  if (!read) {
    if (why) *why = "could not be read to its end";
    return false;
  }
  return ParseEffectFile(bytes.data(), bytes.size(), blocks, why, max_side);
}

}  // namespace KFX
