// The GL state copy: each call changes GL only when the copy says the state is not so already.
#include "draw/gl_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "assets/textures.h"

namespace GLState {

GLStateCopy current;

namespace {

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

void SetSwitch(GLenum cap, bool on) {
  bool* state = SwitchOf(cap);
  if (state && *state == on) return;
  if (on) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
  if (state) *state = on;
}

// An upload below this layer leaves its texture bound, with 2D texturing on.
void NoteUpload(unsigned int texture) {
  current.texture = texture;
  current.texture_2d = true;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

float* Top() {
  return current.matrix_mode == GL_PROJECTION ? current.projection[current.projection_depth - 1]
                                              : current.modelview[current.modelview_depth - 1];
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
  current.projection_depth = current.modelview_depth = 1;
  current.matrix_mode = GL_MODELVIEW;
  // Start-up's one read: the window system sized the viewport and scissor box before any call
  // of the game's could.
  glGetIntegerv(GL_VIEWPORT, current.viewport);
  glGetIntegerv(GL_SCISSOR_BOX, current.scissor);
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

}  // namespace

void EnableClientState(unsigned int array) {
  bool* state = ClientArrayOf(array);
  if (state && *state) return;
  glEnableClientState(array);
  if (state) *state = true;
}

void DisableClientState(unsigned int array) {
  bool* state = ClientArrayOf(array);
  if (state && !*state) return;
  glDisableClientState(array);
  if (state) *state = false;
}

void BindTexture(unsigned int texture) {
  if (current.texture == texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  current.texture = texture;
}

void BlendFunc(unsigned int src, unsigned int dst) {
  if (current.blend_src == src && current.blend_dst == dst) return;
  glBlendFunc(src, dst);
  current.blend_src = src;
  current.blend_dst = dst;
}

void AlphaFunc(unsigned int func, float ref) {
  // GL keeps the reference clamped to 0 .. 1.
  const float kept = ref < 0.0f ? 0.0f : ref > 1.0f ? 1.0f : ref;
  if (current.alpha_func == func && current.alpha_ref == kept) return;
  glAlphaFunc(func, ref);
  current.alpha_func = func;
  current.alpha_ref = kept;
}

void TexEnvMode(unsigned int mode) {
  if (current.tex_env_mode == mode) return;
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(mode));
  current.tex_env_mode = mode;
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
  if (KeepFour(current.colour, r, g, b, a)) glColor4f(r, g, b, a);
}

void ColorBytes(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  const float k = 255.0f;
  if (KeepFour(current.colour, static_cast<float>(r) / k, static_cast<float>(g) / k, static_cast<float>(b) / k,
               static_cast<float>(a) / k)) {
    glColor4ub(r, g, b, a);
  }
}

void DepthMask(bool on) {
  if (current.depth_mask == on) return;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  current.depth_mask = on;
}

void ClearColor(float r, float g, float b, float a) {
  if (KeepFour(current.clear_colour, r, g, b, a)) glClearColor(r, g, b, a);
}

void Viewport(int x, int y, int width, int height) {
  glViewport(x, y, width, height);
  // GL refuses a negative size and leaves the viewport as it was.
  if (width < 0 || height < 0) return;
  const int v[4] = {x, y, width, height};
  std::memcpy(current.viewport, v, sizeof v);
}

void Scissor(int x, int y, int width, int height) {
  const int* s = current.scissor;
  if (s[0] == x && s[1] == y && s[2] == width && s[3] == height) return;
  glScissor(x, y, width, height);
  if (width < 0 || height < 0) return;
  const int v[4] = {x, y, width, height};
  std::memcpy(current.scissor, v, sizeof v);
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
  ++depth;
  std::memcpy(Top(), top, 16 * sizeof(float));
}

void PopMatrix() {
  glPopMatrix();
  int& depth = current.matrix_mode == GL_PROJECTION ? current.projection_depth : current.modelview_depth;
  if (depth > 1) --depth;  // below the bottom GL refuses too
}

void LoadIdentity() {
  glLoadIdentity();
  std::memcpy(Top(), kIdentity, sizeof kIdentity);
}

void LoadMatrix(const float m[16]) {
  glLoadMatrixf(m);
  std::memcpy(Top(), m, 16 * sizeof(float));
}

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
