// The ".kfx" effect file reader: the header, then emitter blocks up to the end of the file.
#include <cstddef>
#include <cstdio>

#include "fx/KelvaneFX.h"

namespace {

// Reads the RGBA values that follow a "texture:" line. Of each integer only the low 8 bits
// count; a value that can't be read counts as 0. A failed read may still consume a character (a
// lone sign); two failures in a row at the same place mean every later read would fail the same
// way, so the rest are left out (they are 0 as well, and the upload pads them). The loop is thus
// bounded by the file's length, not by the declared size.
void ReadPixels(std::FILE* f, size_t count, std::vector<unsigned char>& pixels) {
  pixels.clear();
  long last_failure = -1;
  for (size_t i = 0; i < count; ++i) {
    int value = 0;
    int got = std::fscanf(f, "%d", &value);
    if (got == 1) {
      pixels.push_back(static_cast<unsigned char>(static_cast<unsigned int>(value) & 0xFFu));
      continue;
    }
    long here = std::ftell(f);
    if (got == EOF || here < 0 || here == last_failure) {
      return;
    }
    last_failure = here;
    pixels.push_back(0);
  }
}

// The keys after the pixels, in file order; false at the first one that does not match.
bool ReadSettings(std::FILE* f, KelvaneParticlesFX& e) {
  return std::fscanf(f, " particles_limit: %d", &e.particles_limit) == 1 &&
         std::fscanf(f, " spawn_time: %f %f", &e.spawn_time_min, &e.spawn_time_max) == 2 &&
         std::fscanf(f, " spawn_particles: %d %d", &e.spawn_particles_min,
                     &e.spawn_particles_max) == 2 &&
         std::fscanf(f, " spawn_position: %f %f %f %f %f %f", &e.spawn_position_min.x,
                     &e.spawn_position_min.y, &e.spawn_position_min.z, &e.spawn_position_max.x,
                     &e.spawn_position_max.y, &e.spawn_position_max.z) == 6 &&
         std::fscanf(f, " spawn_direction: %f %f %f %f %f %f", &e.spawn_direction_min.x,
                     &e.spawn_direction_min.y, &e.spawn_direction_min.z, &e.spawn_direction_max.x,
                     &e.spawn_direction_max.y, &e.spawn_direction_max.z) == 6 &&
         std::fscanf(f, " particles_acceleration: %f %f %f", &e.acceleration.x, &e.acceleration.y,
                     &e.acceleration.z) == 3 &&
         std::fscanf(f, " particles_rotation: %f %f", &e.rotation_min, &e.rotation_max) == 2 &&
         std::fscanf(f, " particle_random_rot: %d", &e.random_rotation) == 1 &&
         std::fscanf(f, " particles_speed: %f %f", &e.speed_min, &e.speed_max) == 2 &&
         std::fscanf(f, " particles_timelife: %f %f", &e.timelife_min, &e.timelife_max) == 2 &&
         std::fscanf(f, " particles_scale: %f %f", &e.scale_min, &e.scale_max) == 2 &&
         std::fscanf(f, " particles_color_start: %f %f %f %f %f %f", &e.color_start_min.x,
                     &e.color_start_min.y, &e.color_start_min.z, &e.color_start_max.x,
                     &e.color_start_max.y, &e.color_start_max.z) == 6 &&
         std::fscanf(f, " particles_color_end: %f %f %f %f %f %f", &e.color_end_min.x,
                     &e.color_end_min.y, &e.color_end_min.z, &e.color_end_max.x,
                     &e.color_end_max.y, &e.color_end_max.z) == 6 &&
         std::fscanf(f, " billboarding: %d", &e.billboarding) == 1 &&
         std::fscanf(f, " time_delay: %f", &e.time_delay) == 1 &&
         std::fscanf(f, " time_step: %f", &e.time_step) == 1 &&
         std::fscanf(f, " loop: %d\n", &e.loop) == 1;
}

// One block after its leading white space. False when the block is broken: its "texture:" line
// can't be read or declares a negative or oversized side, or a later key does not match.
bool ReadBlock(std::FILE* f, KFX::Block& block) {
  KelvaneParticlesFX& e = block.emitter;
  if (std::fscanf(f, " texture: %d %d %d", &e.texture_width, &e.texture_height,
                  &e.alpha_blend) != 3) {
    return false;
  }
  if (e.texture_width < 0 || e.texture_height < 0 || e.texture_width > KFX::kMaxTextureSide ||
      e.texture_height > KFX::kMaxTextureSide) {
    return false;
  }
  size_t count = static_cast<size_t>(e.texture_width) * static_cast<size_t>(e.texture_height) * 4u;
  ReadPixels(f, count, block.pixels);
  if (!ReadSettings(f, e)) {
    return false;
  }
  e.enabled = true;
  return true;
}

}  // namespace

namespace KFX {

// A broken block ends the reading and fails the whole file: the partly read emitter is dropped
// together with the blocks before it, so the effect being loaded keeps the emitters it had.
bool ReadEffectFile(const char* path, std::vector<Block>& blocks) {
  blocks.clear();
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) {
    return false;
  }
  char magic[3];
  for (char& c : magic) {
    int ch = std::fgetc(f);
    c = static_cast<char>(ch == EOF ? 0 : ch);
  }
  int version = 0;
  bool ok = magic[0] == 'K' && magic[1] == 'F' && magic[2] == 'X' &&
            std::fscanf(f, " ver: %d", &version) == 1 && version == 2;
  while (ok) {
    // White space after the last block (or after the header) ends the file cleanly.
    std::fscanf(f, " ");
    if (std::feof(f) || std::ferror(f)) {
      break;
    }
    blocks.emplace_back();
    ok = ReadBlock(f, blocks.back());
  }
  if (ok && std::ferror(f)) {
    ok = false;
  }
  std::fclose(f);
  if (!ok) {
    blocks.clear();
  }
  return ok;
}

}  // namespace KFX
