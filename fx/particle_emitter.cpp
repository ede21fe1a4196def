// The particle emitter: bursts, flight, fading colours and the three ways of turning the quads.
#include "fx/particle_emitter.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "draw/frame_draws.h"
#include "draw/shapes.h"
#include "draw/gl_state.h"
#include "fx/effect.h"
#include "math/interpolation.h"
#include "math/random.h"
#include "math/truncate.h"

namespace {

// One random percentage for a ranged value: 0 to 100 as a float.
float RandomPercent() { return static_cast<float>(RandomBelow(effects_random, 101)); }

// The low 8 bits of the integer part of v, as two's complement would give them (300 -> 44,
// -1 -> 255). Not-a-number has no integer part and gives 0.
GLubyte LowByte(float v) {
  if (!(v == v)) {
    return 0;
  }
  // Converting a float outside the range of int is undefined behaviour in C++, so only values
  // inside it take the direct cast; the rest go through fmod in double. -1.5 truncates to -1 and
  // gives 255.
  if (v > -2147483648.0f && v < 2147483648.0f) {
    return static_cast<GLubyte>(static_cast<unsigned int>(static_cast<int>(v)) & 0xFFu);
  }
  double m = std::fmod(std::trunc(static_cast<double>(v)), 256.0);  // exact; NaN for infinities
  if (!(m == m)) {
    return 0;
  }
  if (m < 0.0) {
    m += 256.0;
  }
  return static_cast<GLubyte>(static_cast<unsigned int>(m) & 0xFFu);
}

}  // namespace

float KelvaneParticlesFX::Vector3d::length() const { return std::sqrt(x * x + y * y + z * z); }

// A zero vector stays zero instead of being divided by 0, so a particle with no direction starts
// at rest and moves only through the acceleration.
void KelvaneParticlesFX::Vector3d::normalize() {
  float l = length();
  if (l != 0.0f) {
    x = x / l;
    y = y / l;
    z = z / l;
  }
}

// A life of exactly 0 is already dead, the same boundary that the two counts below use.
bool dead_particle(const KelvaneParticlesFX::Particle& particle) { return particle.life <= 0.0f; }

float KelvaneParticlesFX::rate_interpole(float a, float b, float rate) { return RateInterpole(a, b, rate); }

float KelvaneParticlesFX::get_rate(float value, float total) { return GetRate(value, total); }

int KelvaneParticlesFX::get_active_particles() {
  int n = 0;
  for (const Particle& p : particles) {
    if (p.life > 0.0f) {
      ++n;
    }
  }
  return n;
}

// Counts the particles whose life ran out but which still sit in the list; the next update that
// gets past the delay removes them.
int KelvaneParticlesFX::get_inactive_particles() {
  int n = 0;
  for (const Particle& p : particles) {
    if (p.life <= 0.0f) {
      ++n;
    }
  }
  return n;
}

float KelvaneParticlesFX::Get3dDistance(float x1, float y1, float z1, float x2, float y2, float z2) {
  float dx = x1 - x2;
  float dy = y1 - y2;
  float dz = z1 - z2;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Puts the emitter back before its delay, keeping settings and texture. spawn_interval keeps its
// old value, which does no harm because first_spawn lets the next burst skip the wait.
void KelvaneParticlesFX::reset() {
  particles.clear();
  spawn_timer = 0.0f;
  elapsed = 0.0f;
  emission_time = 0.0f;
  first_spawn = true;
}

// Makes one burst around origin, which update must have set. s is twice update's scale, and
// KelvaneFX::update halves the effect's size first, so s equals that size: at size 10, an
// interpolated offset of 0.5 lands 2 * 0.5 * 10 = 10 units from the origin.
void KelvaneParticlesFX::spawn_particle(float s) {
  for (int i = 0; i < spawn_count; ++i) {
    // Sixteen draws, one statement each so that their order is fixed.
    Particle p;
    float r = RandomPercent();
    p.position.x = 2.0f * (rate_interpole(spawn_position_min.x, spawn_position_max.x, r) * s) + origin.x;
    r = RandomPercent();
    p.position.y = 2.0f * (rate_interpole(spawn_position_min.y, spawn_position_max.y, r) * s) + origin.y;
    r = RandomPercent();
    p.position.z = 2.0f * (rate_interpole(spawn_position_min.z, spawn_position_max.z, r) * s) + origin.z;
    r = RandomPercent();
    p.rotation = rate_interpole(rotation_min, rotation_max, r);
    Vector3d direction;
    r = RandomPercent();
    direction.x = rate_interpole(spawn_direction_min.x, spawn_direction_max.x, r);
    r = RandomPercent();
    direction.y = rate_interpole(spawn_direction_min.y, spawn_direction_max.y, r);
    r = RandomPercent();
    direction.z = rate_interpole(spawn_direction_min.z, spawn_direction_max.z, r);
    // The three components are drawn independently, so their length varies; normalizing leaves the
    // speed to p.speed alone. A direction (3, 0, 4) becomes (0.6, 0, 0.8), and speed 10 gives
    // velocity (6, 0, 8).
    direction.normalize();
    r = RandomPercent();
    p.speed = rate_interpole(speed_min, speed_max, r) * s;
    p.velocity = Vector3d(direction.x * p.speed, direction.y * p.speed, direction.z * p.speed);
    r = RandomPercent();
    p.lifetime = rate_interpole(timelife_min, timelife_max, r);
    p.life = p.lifetime;
    r = RandomPercent();
    p.size = rate_interpole(scale_min, scale_max, r) * s;
    r = RandomPercent();
    p.color_start.x = rate_interpole(color_start_min.x, color_start_max.x, r);
    r = RandomPercent();
    p.color_start.y = rate_interpole(color_start_min.y, color_start_max.y, r);
    r = RandomPercent();
    p.color_start.z = rate_interpole(color_start_min.z, color_start_max.z, r);
    r = RandomPercent();
    p.color_end.x = rate_interpole(color_end_min.x, color_end_max.x, r);
    r = RandomPercent();
    p.color_end.y = rate_interpole(color_end_min.y, color_end_max.y, r);
    r = RandomPercent();
    p.color_end.z = rate_interpole(color_end_min.z, color_end_max.z, r);
    // The list still holds this frame's dead particles here: they count against the limit.
    if (static_cast<long long>(particles.size()) < static_cast<long long>(particles_limit)) {
      // The random draws are already made when the limit is tested, so a full list discards the
      // particle without changing how far the burst advances the random stream. A limit of 0 or
      // less keeps the list empty.
      particles.push_back(p);
    }
  }
}

// Velocity changes before position, so this frame's acceleration already counts in this frame's
// step: from rest, acceleration 10 with dt 0.1 and scale 2 gives velocity 2 and a move of 0.2.
void KelvaneParticlesFX::move_particle(Particle& p, float dt, float scale) {
  p.velocity.x += acceleration.x * dt * scale;
  p.velocity.y += acceleration.y * dt * scale;
  p.velocity.z += acceleration.z * dt * scale;
  p.position.x += p.velocity.x * dt;
  p.position.y += p.velocity.y * dt;
  p.position.z += p.velocity.z * dt;
  p.life -= dt;
}

void KelvaneParticlesFX::apply_billboard(float x, float y, float z) {
  (void)y;
  ParticleFrame frame;
  frame.billboarding = billboarding;
  // The watcher pointers start out null, so SetWatcher must have run before an emitter of this
  // mode is used.
  if (billboarding == 2) {
    frame.watcher_x = *watcher_x;
    frame.watcher_z = *watcher_z;
  }
  apply_billboard(frame, x, z);
}

void KelvaneParticlesFX::apply_billboard(const ParticleFrame& frame, float x, float z) {
  if (frame.billboarding <= 1) {
    GLState::Rotate(-90.0f, 1.0f, 0.0f, 0.0f);
  } else if (frame.billboarding == 2) {
    float dx = x + frame.watcher_x;
    float dz = z + frame.watcher_z;
    // The arctangent covers only -90 to 90 degrees, so the tests below move the angle into the
    // right quadrant. With dx -1 and dz 1 it gives about -45, then 135 after adding 180, and the
    // quad turns by 90 - 135 = -45 degrees about the y axis.
    float a = std::atan(dz / dx) * 57.32f;
    if (dx <= 0.0f) {
      a += 180.0f;
    }
    if (dx > 0.0f && dz < 0.0f) {
      a += 360.0f;
    }
    GLState::Rotate(90.0f - a, 0.0f, 1.0f, 0.0f);
  } else {
    glBillboarding();
  }
}

// h is half the side: 3 gives a quad 6 units wide. It is centred on the local origin, so the roll
// set by the caller turns it about its middle.
void KelvaneParticlesFX::render_particle(float h) {
  // The corners in drawing order: s, t, x, y; each with its normal (see TexturedQuad).
  const float corners[4][4] = {{0.0f, 0.0f, h, -h}, {1.0f, 0.0f, -h, -h}, {1.0f, 1.0f, -h, h}, {0.0f, 1.0f, h, h}};
  GLState::Apply();  // the state the particle was given, and the draws before it, reach GL first
  glBegin(GL_QUADS);
  for (const auto& c : corners) {
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(c[0], c[1]);
    glVertex3f(c[2], c[3], 0.0f);
  }
  glEnd();
}

// Runs a frame in a fixed order: clocks, at most one burst, removal of the dead, then movement. On
// false the frame is left untouched; true can still come with no particles in it.
bool KelvaneParticlesFX::update(float x, float y, float z, float scale, float dt, ParticleFrame* frame) {
  if (!enabled) {
    return false;
  }
  origin = Vector3d(x, y, z);
  spawn_timer += dt;
  elapsed += dt;
  if (elapsed < time_delay) {
    return false;
  }
  emission_time += dt;

  // Without loop, bursts stop once emission_time passes time_step, but particles already in flight
  // live on. emission_time starts only after the delay.
  bool may_emit = emission_time <= time_step || loop != 0;
  if (may_emit && (spawn_timer >= spawn_interval || first_spawn)) {
    float r = RandomPercent();
    spawn_interval = rate_interpole(spawn_time_min, spawn_time_max, r);
    r = RandomPercent();
    spawn_count = TruncateSaturating(rate_interpole(static_cast<float>(spawn_particles_min),
                                                   static_cast<float>(spawn_particles_max), r));
    if (spawn_count < 1) {
      spawn_count = 1;
    }
    // A hostile file asking for more (say two thousand million) would stall the game in every
    // burst: one burst makes at most kMaxBurstParticles.
    if (spawn_count > kMaxBurstParticles) {
      spawn_count = kMaxBurstParticles;
    }
    // Time beyond the interval is dropped, not carried over: an interval of 0.25 with frames of
    // 0.1 fires after 0.3.
    spawn_timer = 0.0f;
    first_spawn = false;
    spawn_particle(scale * 2.0f);
  }

  frame->texture = texture;
  frame->alpha_blend = alpha_blend != 0;
  frame->billboarding = billboarding;
  if (billboarding == 2) {  // only upright billboards look at the viewer
    frame->watcher_x = *watcher_x;
    frame->watcher_z = *watcher_z;
  }
  frame->particles.clear();

  // This runs before the movement, so a particle whose life ends in move_particle below is still
  // drawn this frame and leaves the list at the next update. New particles move in the frame that
  // made them.
  particles.remove_if(dead_particle);

  for (Particle& p : particles) {
    move_particle(p, dt, scale);
    ParticleFrame::Drawn d;
    d.x = p.position.x;
    d.y = p.position.y;
    d.z = p.position.z;
    // A random roll is drawn from the effects' stream here, in the particles' order.
    d.rotation = random_rotation != 0 ? static_cast<float>(RandomBelow(effects_random, 360)) : p.rotation;
    float rate = get_rate(p.life, p.lifetime);
    // The end colour goes in first because the rate follows the remaining life, which falls from
    // full to nothing.
    d.colour[0] = LowByte(rate_interpole(p.color_end.x, p.color_start.x, rate));
    d.colour[1] = LowByte(rate_interpole(p.color_end.y, p.color_start.y, rate));
    d.colour[2] = LowByte(rate_interpole(p.color_end.z, p.color_start.z, rate));
    d.colour[3] = LowByte(rate_interpole(0.0f, 255.0f, rate));
    d.size = p.size;
    frame->particles.push_back(d);
  }
  return true;
}

// The queued draw owns the moved frames, so emitters may change or be cleared before it runs; the
// textures must still exist by then.
void QueueParticleFrames(std::vector<ParticleFrame> frames) {
  if (frames.empty()) return;
  QueueDraw([frames = std::move(frames)] {
    for (const ParticleFrame& frame : frames) DrawParticleFrame(frame);
  });
}

void DrawParticleFrame(const ParticleFrame& frame) {
  GLState::Enable(GL_BLEND);
  // Depth writes are off so that overlapping translucent quads don't hide one another.
  GLState::DepthMask(false);
  if (frame.alpha_blend) {
    GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    GLState::BlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
  GLState::BindTexture(frame.texture);

  for (const ParticleFrame::Drawn& d : frame.particles) {
    GLState::PushMatrix();
    GLState::Translate(d.x, d.y, d.z);
    KelvaneParticlesFX::apply_billboard(frame, d.x, d.z);
    // GL applies the last transform first: the quad rolls in its own plane, is then turned by the
    // billboard, and is moved into place last.
    GLState::Rotate(d.rotation, 0.0f, 0.0f, 1.0f);
    GLState::ColorBytes(d.colour[0], d.colour[1], d.colour[2], d.colour[3]);
    KelvaneParticlesFX::render_particle(d.size);
    // The matrix stack doesn't hold the colour, so without this the last particle's tint and alpha
    // would carry over to later draws.
    GLState::ColorBytes(255, 255, 255, 255);
    GLState::PopMatrix();
  }

  GLState::DepthMask(true);
  GLState::Disable(GL_BLEND);
}

void KelvaneParticlesFX::render(float x, float y, float z, float scale, float dt) {
  ParticleFrame frame;
  if (update(x, y, z, scale, dt, &frame)) DrawParticleFrame(frame);
}
