// One particle emitter: its settings from an effect block, its texture, timers and live particles.
#pragma once

#include <list>
#include <vector>

// Most particles one burst of render makes: a count that would stall the game (a file asking for
// thousands of millions); any burst below it is made as the file asks.
constexpr int kMaxBurstParticles = 100000;

// What one frame of an emitter draws, worked out by its update: each particle where it is then,
// turned, coloured and sized, with the emitter's texture, blend and billboarding. Drawn later, it
// shows the frame as the update left it (draw/frame_draws.h).
struct ParticleFrame {
  struct Drawn {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float rotation = 0.0f;                   // the roll in degrees, drawn when the update made it
    unsigned char colour[4] = {255, 255, 255, 255};
    float size = 0.0f;
  };
  unsigned int texture = 0;
  bool alpha_blend = false;  // ordinary alpha blending; else additive
  int billboarding = 3;
  float watcher_x = 0.0f, watcher_z = 0.0f;  // the viewer, for upright billboards
  std::vector<Drawn> particles;
};

// Draws a frame an emitter's update made.
void DrawParticleFrame(const ParticleFrame& frame);
// Queues the frames, in order, on the frame's draw list (draw/frame_draws.h); no GL call.
void QueueParticleFrames(std::vector<ParticleFrame> frames);

struct KelvaneParticlesFX {
  struct Vector3d {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Vector3d() = default;
    Vector3d(float x, float y, float z) : x(x), y(y), z(z) {}
    float length() const;  // single-precision root of x*x + y*y + z*z
    void normalize();      // divides by the length unless it is 0; a zero vector stays zero
  };

  struct Particle {
    Vector3d position;     // in the caller's modelview space; does not follow the emitter
    Vector3d velocity;     // units per second
    float rotation = 0.0f; // fixed roll in degrees, used when random_rotation is 0
    float speed = 0.0f;
    float life = 0.0f;     // seconds left; dead at 0 or less
    float lifetime = 0.0f; // seconds of life at birth
    float size = 0.0f;     // half the edge of the quad
    Vector3d color_start;  // 0..255 per channel
    Vector3d color_end;
  };

  // Settings: read from the effect file, kept by reset.
  int texture_width = 0;
  int texture_height = 0;
  unsigned int texture = 0;  // shared by copies, never deleted
  int alpha_blend = 0;       // non-zero: ordinary alpha blending; 0: additive
  int random_rotation = 0;
  int loop = 1;
  int particles_limit = 999;
  float spawn_interval = 0.02f;  // drawn anew at every burst
  float spawn_time_min = 0.02f, spawn_time_max = 0.02f;
  int spawn_count = 1;           // drawn anew at every burst
  int spawn_particles_min = 1, spawn_particles_max = 1;
  Vector3d origin;               // the effect's position in the current frame
  Vector3d spawn_position_min, spawn_position_max;
  Vector3d spawn_direction_min, spawn_direction_max;
  Vector3d acceleration;
  float rotation_min = 0.0f, rotation_max = 0.0f;
  float speed_min = 0.0f, speed_max = 0.0f;
  float timelife_min = 0.0f, timelife_max = 0.0f;
  float scale_min = 1.0f, scale_max = 1.0f;
  Vector3d color_start_min{255.0f, 255.0f, 255.0f}, color_start_max{255.0f, 255.0f, 255.0f};
  Vector3d color_end_min{255.0f, 255.0f, 255.0f}, color_end_max{255.0f, 255.0f, 255.0f};
  int billboarding = 3;  // 1 or less flat, 2 upright about the vertical axis, 3 or more facing the viewer
  bool enabled = false;  // set once the emitter's block has been read
  float time_delay = 0.0f;
  float time_step = 0.0f;

  // Timing and particles: back to these values at every reset.
  float spawn_timer = 0.0f;    // seconds since the last burst
  float elapsed = 0.0f;        // seconds since the last reset
  float emission_time = 0.0f;  // seconds since the end of the delay
  bool first_spawn = true;
  std::list<Particle> particles;

  // One frame: update, then draw what it made.
  void render(float x, float y, float z, float scale, float dt);
  // One frame's update: advance by dt seconds, burst when due, move, age and colour every
  // particle; makes no GL call. False, with frame untouched, while the emitter is off or waits.
  bool update(float x, float y, float z, float scale, float dt, ParticleFrame* frame);
  // One burst of spawn_count particles around origin for an effect of size s.
  void spawn_particle(float s);
  // One frame of flight for one particle: velocity, position and life (steps of render).
  void move_particle(Particle& p, float dt, float scale);
  // The turn of the billboarding setting for a particle at (x, y, z), towards the viewer.
  void apply_billboard(float x, float y, float z);
  static void apply_billboard(const ParticleFrame& frame, float x, float z);
  static void render_particle(float h);
  void reset();

  float rate_interpole(float a, float b, float rate);
  float get_rate(float value, float total);
  int get_active_particles();
  int get_inactive_particles();
  float Get3dDistance(float x1, float y1, float z1, float x2, float y2, float z2);
};

// The removal test of render: true when the particle's life is 0 or less.
bool dead_particle(const KelvaneParticlesFX::Particle& particle);
