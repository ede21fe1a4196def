// The effect container: loading with texture upload, reset, drawing and the end-of-effect test.
#include "fx/effect.h"

#include <GL/gl.h>

#include <cstddef>
#include <string>
#include <utility>

#include "assets/load_report.h"
#include "draw/gl_state.h"

float* watcher_x = nullptr;
float* watcher_y = nullptr;
float* watcher_z = nullptr;

namespace FX {
KelvaneFX cursor;
KelvaneFX point;
KelvaneFX spawn;
}  // namespace FX

void KFX::SetWatcher(float* x, float* y, float* z) {
  watcher_x = x;
  watcher_y = y;
  watcher_z = z;
}

bool KelvaneFX::load(const char* path) {
  // A side GL can't make ends the reading like any other texture that can't be made.
  GLint max_side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_side);
  std::vector<KFX::Block> blocks;
  std::string why;
  if (!KFX::ReadEffectFile(path, blocks, &why, max_side > 0 ? max_side : -1)) {
    ReportLoadFailure("effect", path, why.c_str());
    return false;
  }
  emitters.clear();
  for (KFX::Block& block : blocks) {
    KelvaneParticlesFX& e = block.emitter;
    // Every block gets its texture, one cut short too. The reader keeps only the values it could
    // read; the missing tail counts as 0.
    std::vector<unsigned char> image(
        static_cast<size_t>(e.texture_width) * static_cast<size_t>(e.texture_height) * 4u, 0);
    for (size_t i = 0; i < block.pixels.size() && i < image.size(); ++i) {
      image[i] = block.pixels[i];
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    e.texture = name;
    GLState::BindTexture(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, e.texture_width, e.texture_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.empty() ? nullptr : image.data());
    emitters.push_back(e);
  }
  return true;
}

void KelvaneFX::reset() {
  for (KelvaneParticlesFX& e : emitters) {
    e.reset();
  }
}

void KelvaneFX::render(float x, float y, float z, float size, float dt) {
  std::vector<ParticleFrame> frames;
  update(x, y, z, size, dt, &frames);
  for (const ParticleFrame& frame : frames) DrawParticleFrame(frame);
}

void KelvaneFX::update(float x, float y, float z, float size, float dt, std::vector<ParticleFrame>* frames) {
  for (KelvaneParticlesFX& e : emitters) {
    ParticleFrame frame;
    if (e.update(x, y, z, size * 0.5f, dt, &frame)) frames->push_back(std::move(frame));
  }
}

bool KelvaneFX::dead_animation() {
  for (const KelvaneParticlesFX& e : emitters) {
    if (e.time_step >= e.emission_time || !e.particles.empty()) {
      return false;
    }
  }
  return true;
}
