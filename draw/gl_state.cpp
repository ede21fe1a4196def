// The GL state copy: each call changes GL only when the copy says the state is not so already.
#include "draw/gl_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "assets/textures.h"
#include "draw/quad_batch.h"

namespace GLState {

GLStateCopy current;

namespace {

// What GL holds of the draw state: the copy's own, but for the changes waiting in it.
GLDrawState applied;
bool deferring = false;

// The switches the copy keeps, with where each one lives in it.
struct Switch {
  GLenum cap;
  bool GLStateCopy::*on;
};
const Switch kSwitches[] = {
    {GL_BLEND, &GLStateCopy::blend},
    {GL_ALPHA_TEST, &GLStateCopy::alpha_test},
    {GL_SCISSOR_TEST, &GLStateCopy::scissor_test},
    {GL_TEXTURE_2D, &GLStateCopy::texture_2d},
    {GL_DEPTH_TEST, &GLStateCopy::depth_test},
    {GL_STENCIL_TEST, &GLStateCopy::stencil_test},
    {GL_FOG, &GLStateCopy::fog},
    {GL_LIGHTING, &GLStateCopy::lighting},
};

bool* SwitchOf(GLenum cap) {
  for (const Switch& s : kSwitches) {
    if (s.cap == cap) return &(current.*(s.on));
  }
  return nullptr;
}

// Sends a change of the copy to GL, unless it is to wait for the next draw.
void Changed() {
  if (!deferring) Apply();
}

void SetSwitch(GLenum cap, bool on) {
  bool* state = SwitchOf(cap);
  if (!state) {
    // A switch the copy does not keep goes to GL at once, after the draws made before it.
    Apply();
    if (on) {
      glEnable(cap);
    } else {
      glDisable(cap);
    }
    return;
  }
  *state = on;
  Changed();
}

// An upload below this layer leaves its texture bound, with 2D texturing on.
void NoteUpload(unsigned int texture) {
  current.texture = applied.texture = texture;
  current.texture_2d = applied.texture_2d = true;
}

void SendSwitch(GLenum cap, bool want, bool* have) {
  if (*have == want) return;
  if (want) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
  *have = want;
}

void SendClientArray(GLenum array, bool want, bool* have) {
  if (*have == want) return;
  if (want) {
    glEnableClientState(array);
  } else {
    glDisableClientState(array);
  }
  *have = want;
}

// Makes GL's draw state the one given, with a call for each thing that differs only.
void SendDrawState(const GLDrawState& want) {
  GLDrawState& have = applied;
  SendSwitch(GL_BLEND, want.blend, &have.blend);
  SendSwitch(GL_ALPHA_TEST, want.alpha_test, &have.alpha_test);
  SendSwitch(GL_SCISSOR_TEST, want.scissor_test, &have.scissor_test);
  SendSwitch(GL_TEXTURE_2D, want.texture_2d, &have.texture_2d);
  SendSwitch(GL_DEPTH_TEST, want.depth_test, &have.depth_test);
  SendSwitch(GL_STENCIL_TEST, want.stencil_test, &have.stencil_test);
  SendSwitch(GL_FOG, want.fog, &have.fog);
  SendSwitch(GL_LIGHTING, want.lighting, &have.lighting);
  SendClientArray(GL_VERTEX_ARRAY, want.vertex_array, &have.vertex_array);
  SendClientArray(GL_TEXTURE_COORD_ARRAY, want.texture_coord_array, &have.texture_coord_array);
  if (have.texture != want.texture) {
    glBindTexture(GL_TEXTURE_2D, want.texture);
    have.texture = want.texture;
  }
  if (have.blend_src != want.blend_src || have.blend_dst != want.blend_dst) {
    glBlendFunc(want.blend_src, want.blend_dst);
    have.blend_src = want.blend_src;
    have.blend_dst = want.blend_dst;
  }
  if (have.alpha_func != want.alpha_func || have.alpha_ref != want.alpha_ref) {
    glAlphaFunc(want.alpha_func, want.alpha_ref);
    have.alpha_func = want.alpha_func;
    have.alpha_ref = want.alpha_ref;
  }
  if (have.tex_env_mode != want.tex_env_mode) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(want.tex_env_mode));
    have.tex_env_mode = want.tex_env_mode;
  }
  if (std::memcmp(have.colour, want.colour, sizeof want.colour) != 0) {
    glColor4f(want.colour[0], want.colour[1], want.colour[2], want.colour[3]);
    std::memcpy(have.colour, want.colour, sizeof want.colour);
  }
  if (have.depth_mask != want.depth_mask) {
    glDepthMask(want.depth_mask ? GL_TRUE : GL_FALSE);
    have.depth_mask = want.depth_mask;
  }
  if (std::memcmp(have.scissor, want.scissor, sizeof want.scissor) != 0) {
    glScissor(want.scissor[0], want.scissor[1], want.scissor[2], want.scissor[3]);
    std::memcpy(have.scissor, want.scissor, sizeof want.scissor);
  }
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

float* Top() {
  return current.matrix_mode == GL_PROJECTION ? current.projection[current.projection_depth - 1]
                                              : current.modelview[current.modelview_depth - 1];
}

bool& TopAsGL() {
  return current.matrix_mode == GL_PROJECTION ? current.projection_as_gl[current.projection_depth - 1]
                                              : current.modelview_as_gl[current.modelview_depth - 1];
}

// The current matrix times m, as GL multiplies: each column of the result is the current matrix
// applied to that column of m.
void MultiplyTop(const float m[16]) {
  float* a = Top();
  float r[16];
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      r[c * 4 + row] = a[row] * m[c * 4] + a[4 + row] * m[c * 4 + 1] + a[8 + row] * m[c * 4 + 2] +
                       a[12 + row] * m[c * 4 + 3];
    }
  }
  std::memcpy(a, r, sizeof r);
}

}  // namespace

void Reset() {
  FlushQuadBatch();
  texture_upload_notice = &NoteUpload;
  for (const Switch& s : kSwitches) {
    glDisable(s.cap);
    current.*(s.on) = false;
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  current.vertex_array = current.texture_coord_array = false;
  glBindTexture(GL_TEXTURE_2D, 0);
  current.texture = 0;
  glBlendFunc(GL_ONE, GL_ZERO);
  current.blend_src = GL_ONE;
  current.blend_dst = GL_ZERO;
  glAlphaFunc(GL_ALWAYS, 0.0f);
  current.alpha_func = GL_ALWAYS;
  current.alpha_ref = 0.0f;
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  current.tex_env_mode = GL_MODULATE;
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  for (float& c : current.colour) c = 1.0f;
  glDepthMask(GL_TRUE);
  current.depth_mask = true;
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  for (float& c : current.clear_colour) c = 0.0f;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  std::memcpy(current.projection[0], kIdentity, sizeof kIdentity);
  std::memcpy(current.modelview[0], kIdentity, sizeof kIdentity);
  current.projection_as_gl[0] = current.modelview_as_gl[0] = true;
  current.projection_depth = current.modelview_depth = 1;
  current.matrix_mode = GL_MODELVIEW;
  // Start-up's one read: the window system sized the viewport and scissor box before any call
  // of the game's could.
  glGetIntegerv(GL_VIEWPORT, current.viewport);
  glGetIntegerv(GL_SCISSOR_BOX, current.scissor);
  applied = CurrentDrawState();
}

void BeginDeferred() { deferring = true; }

void EndDeferred() {
  deferring = false;
  Apply();
}

bool Deferring() { return deferring; }

void Apply() {
  FlushQuadBatch();
  SendDrawState(CurrentDrawState());
}

GLDrawState CurrentDrawState() {
  const GLStateCopy& c = current;
  GLDrawState d;
  d.blend = c.blend;
  d.alpha_test = c.alpha_test;
  d.scissor_test = c.scissor_test;
  d.texture_2d = c.texture_2d;
  d.depth_test = c.depth_test;
  d.stencil_test = c.stencil_test;
  d.fog = c.fog;
  d.lighting = c.lighting;
  d.vertex_array = c.vertex_array;
  d.texture_coord_array = c.texture_coord_array;
  d.texture = c.texture;
  d.blend_src = c.blend_src;
  d.blend_dst = c.blend_dst;
  d.alpha_func = c.alpha_func;
  d.alpha_ref = c.alpha_ref;
  d.tex_env_mode = c.tex_env_mode;
  std::memcpy(d.colour, c.colour, sizeof d.colour);
  d.depth_mask = c.depth_mask;
  std::memcpy(d.scissor, c.scissor, sizeof d.scissor);
  return d;
}

void DrawClipSpace(const GLDrawState& state, unsigned int mode, const float* xyz, const float* st, int count) {
  SendDrawState(state);
  // Identity matrices in GL for the draw, pushed over the copy's and taken off again: the corners
  // are where the copy's matrices put them already. The copy's matrix mode is GL's.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glVertexPointer(3, GL_FLOAT, 0, xyz);
  glTexCoordPointer(2, GL_FLOAT, 0, st);
  glDrawArrays(mode, 0, count);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(current.matrix_mode);
}

void Enable(unsigned int cap) { SetSwitch(cap, true); }
void Disable(unsigned int cap) { SetSwitch(cap, false); }

bool IsOn(unsigned int cap) {
  const bool* state = SwitchOf(cap);
  return state && *state;
}

namespace {

bool* ClientArrayOf(GLenum array) {
  if (array == GL_VERTEX_ARRAY) return &current.vertex_array;
  if (array == GL_TEXTURE_COORD_ARRAY) return &current.texture_coord_array;
  return nullptr;
}

void SetClientArray(GLenum array, bool on) {
  bool* state = ClientArrayOf(array);
  if (!state) {
    Apply();
    if (on) {
      glEnableClientState(array);
    } else {
      glDisableClientState(array);
    }
    return;
  }
  *state = on;
  Changed();
}

}  // namespace

void EnableClientState(unsigned int array) { SetClientArray(array, true); }
void DisableClientState(unsigned int array) { SetClientArray(array, false); }

void BindTexture(unsigned int texture) {
  current.texture = texture;
  // Bound in GL at once, deferring or not, after the quads waiting for the texture bound before:
  // the caller's own texture calls (a parameter, an upload) may follow, and must meet this one.
  if (applied.texture == texture) return;
  FlushQuadBatch();
  glBindTexture(GL_TEXTURE_2D, texture);
  applied.texture = texture;
}

void BlendFunc(unsigned int src, unsigned int dst) {
  current.blend_src = src;
  current.blend_dst = dst;
  Changed();
}

void AlphaFunc(unsigned int func, float ref) {
  // GL keeps the reference clamped to 0 .. 1.
  current.alpha_func = func;
  current.alpha_ref = ref < 0.0f ? 0.0f : ref > 1.0f ? 1.0f : ref;
  Changed();
}

void TexEnvMode(unsigned int mode) {
  current.tex_env_mode = mode;
  Changed();
}

namespace {

// Keeps the four values in kept; false when they were kept already.
bool KeepFour(float kept[4], float r, float g, float b, float a) {
  if (kept[0] == r && kept[1] == g && kept[2] == b && kept[3] == a) return false;
  kept[0] = r;
  kept[1] = g;
  kept[2] = b;
  kept[3] = a;
  return true;
}

}  // namespace

void Color(float r, float g, float b, float a) {
  KeepFour(current.colour, r, g, b, a);
  Changed();
}

void ColorBytes(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  // GL keeps a byte as byte / 255 in float, as the copy does; sent as floats, the colour is the same.
  const float k = 255.0f;
  KeepFour(current.colour, static_cast<float>(r) / k, static_cast<float>(g) / k, static_cast<float>(b) / k,
           static_cast<float>(a) / k);
  Changed();
}

void DepthMask(bool on) {
  current.depth_mask = on;
  Changed();
}

void ClearColor(float r, float g, float b, float a) {
  // A clear is the caller's own GL call: the colour goes to GL at once.
  if (KeepFour(current.clear_colour, r, g, b, a)) glClearColor(r, g, b, a);
}

void Viewport(int x, int y, int width, int height) {
  FlushQuadBatch();  // the waiting quads go where the viewport put them
  glViewport(x, y, width, height);
  // GL refuses a negative size and leaves the viewport as it was.
  if (width < 0 || height < 0) return;
  const int v[4] = {x, y, width, height};
  std::memcpy(current.viewport, v, sizeof v);
}

void Scissor(int x, int y, int width, int height) {
  if (width < 0 || height < 0) {
    // GL refuses it (an error) and keeps its box: said at once, as before any deferral.
    Apply();
    glScissor(x, y, width, height);
    return;
  }
  const int v[4] = {x, y, width, height};
  std::memcpy(current.scissor, v, sizeof v);
  Changed();
}

void MatrixMode(unsigned int mode) {
  if (current.matrix_mode == mode) return;
  glMatrixMode(mode);
  current.matrix_mode = mode;
}

void PushMatrix() {
  glPushMatrix();
  int& depth = current.matrix_mode == GL_PROJECTION ? current.projection_depth : current.modelview_depth;
  if (depth >= GLStateCopy::kStackDepth) return;  // GL's stack overflow: nothing changes
  const float* top = Top();
  const bool as_gl = TopAsGL();
  ++depth;
  std::memcpy(Top(), top, 16 * sizeof(float));
  TopAsGL() = as_gl;
}

void PopMatrix() {
  glPopMatrix();
  int& depth = current.matrix_mode == GL_PROJECTION ? current.projection_depth : current.modelview_depth;
  if (depth > 1) --depth;  // below the bottom GL refuses too
}

void LoadIdentity() {
  glLoadIdentity();
  std::memcpy(Top(), kIdentity, sizeof kIdentity);
  TopAsGL() = true;
}

void LoadMatrix(const float m[16]) {
  glLoadMatrixf(m);
  std::memcpy(Top(), m, 16 * sizeof(float));
  TopAsGL() = true;
}

// Moves, scales and orthographic boxes are worked out as GL works them out, term by term in the
// same order in float (the build makes no fused multiply-adds of them), so a matrix made of them
// stays GL's to the last bit.
void Translate(float x, float y, float z) {
  glTranslatef(x, y, z);
  float* m = Top();
  for (int row = 0; row < 4; ++row) m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
}

void Scale(float x, float y, float z) {
  glScalef(x, y, z);
  float* m = Top();
  for (int row = 0; row < 4; ++row) {
    m[row] *= x;
    m[4 + row] *= y;
    m[8 + row] *= z;
  }
}

void Rotate(float degrees, float x, float y, float z) {
  glRotatef(degrees, x, y, z);
  TopAsGL() = false;  // GL works the sine and cosine out in its own precision
  const float length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0.0f)) return;  // no axis: GL leaves the matrix as it is
  x /= length;
  y /= length;
  z /= length;
  const float radians = degrees * 3.14159265358979323846f / 180.0f;
  const float s = std::sin(radians), c = std::cos(radians), k = 1.0f - c;
  const float r[16] = {x * x * k + c,     y * x * k + z * s, x * z * k - y * s, 0,
                       x * y * k - z * s, y * y * k + c,     y * z * k + x * s, 0,
                       x * z * k + y * s, y * z * k - x * s, z * z * k + c,     0,
                       0,                 0,                 0,                 1};
  MultiplyTop(r);
}

void Ortho(double left, double right, double bottom, double top, double near_z, double far_z) {
  glOrtho(left, right, bottom, top, near_z, far_z);
  const float l = static_cast<float>(left), r = static_cast<float>(right);
  const float b = static_cast<float>(bottom), t = static_cast<float>(top);
  const float n = static_cast<float>(near_z), f = static_cast<float>(far_z);
  if (l == r || b == t || n == f) return;  // GL refuses an empty box
  const float m[16] = {2.0f / (r - l),      0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -2.0f / (f - n), 0,
                       -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
  MultiplyTop(m);
}

void Perspective(double fovy_degrees, double aspect, double near_z, double far_z) {
  gluPerspective(fovy_degrees, aspect, near_z, far_z);
  TopAsGL() = false;  // GLU works it out in double
  const double half = fovy_degrees / 2.0 * 3.14159265358979323846 / 180.0;
  const double depth = far_z - near_z;
  const double sine = std::sin(half);
  if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return;  // GLU draws nothing of these either
  const double cotangent = std::cos(half) / sine;
  const float m[16] = {static_cast<float>(cotangent / aspect), 0, 0, 0, 0, static_cast<float>(cotangent), 0, 0, 0, 0,
                       static_cast<float>(-(far_z + near_z) / depth), -1, 0, 0,
                       static_cast<float>(-2.0 * near_z * far_z / depth), 0};
  MultiplyTop(m);
}

const float* Modelview() { return current.modelview[current.modelview_depth - 1]; }
const float* Projection() { return current.projection[current.projection_depth - 1]; }

}  // namespace GLState

bool SameDrawState(const GLDrawState& a, const GLDrawState& b) {
  return a.blend == b.blend && a.alpha_test == b.alpha_test && a.scissor_test == b.scissor_test &&
         a.texture_2d == b.texture_2d && a.depth_test == b.depth_test && a.stencil_test == b.stencil_test &&
         a.fog == b.fog && a.lighting == b.lighting && a.vertex_array == b.vertex_array &&
         a.texture_coord_array == b.texture_coord_array && a.texture == b.texture && a.blend_src == b.blend_src &&
         a.blend_dst == b.blend_dst && a.alpha_func == b.alpha_func && a.alpha_ref == b.alpha_ref &&
         a.tex_env_mode == b.tex_env_mode && std::memcmp(a.colour, b.colour, sizeof a.colour) == 0 &&
         a.depth_mask == b.depth_mask && std::memcmp(a.scissor, b.scissor, sizeof a.scissor) == 0;
}
