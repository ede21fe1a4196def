// The drawing layer's own copy of the GL state the game sets: every change goes through it, none is asked of GL.
#pragma once

// Why a copy: a draw chooses its shortcuts (draw/fill.h, draw/quad.h) from the state its caller
// set, and asking GL for that state costs a round trip to the GPU process in a browser (dozens
// a frame took the page from 60 to under 30 frames a second). So the game changes the state
// below only through these calls, which keep the copy and skip a change that changes nothing;
// a draw then reads the copy. State set any other way is not seen (the house-rules test keeps
// the game's own code to these calls); Reset() makes copy and GL agree again.
//
// Matrices: GL still does its own arithmetic (the calls go through as they are, so every vertex
// lands exactly where it did); the copy does the same products in float, close enough for the
// cuts and coverage tests, which keep a margin far beyond the difference.

struct GLStateCopy {
  // The switches the game turns on and off, one per entry of GLState::kSwitches.
  bool blend = false;
  bool alpha_test = false;
  bool scissor_test = false;
  bool texture_2d = false;
  bool depth_test = false;
  bool stencil_test = false;
  bool fog = false;
  bool lighting = false;
  // The client arrays the quads draw from (draw/quad.h).
  bool vertex_array = false;
  bool texture_coord_array = false;

  unsigned int texture = 0;  // bound to GL_TEXTURE_2D
  unsigned int blend_src = 0x1;  // GL_ONE (the equation is always GL_FUNC_ADD: the game sets none)
  unsigned int blend_dst = 0x0;  // GL_ZERO
  unsigned int alpha_func = 0x0207;  // GL_ALWAYS
  float alpha_ref = 0.0f;
  unsigned int tex_env_mode = 0x2100;  // GL_MODULATE
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool depth_mask = true;
  float clear_colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int viewport[4] = {0, 0, 0, 0};
  int scissor[4] = {0, 0, 0, 0};

  // Both matrix stacks, column-major, the current matrix on top; at most kStackDepth deep, as GL.
  static constexpr int kStackDepth = 32;
  float modelview[kStackDepth][16];
  float projection[kStackDepth][16];
  // Whether each matrix of the stacks is GL's to the last bit: made only of loads, moves, scales
  // and orthographic boxes, which the copy works out in the order and precision GL does (a turn
  // or a perspective it works out its own way).
  bool modelview_as_gl[kStackDepth];
  bool projection_as_gl[kStackDepth];
  int modelview_depth = 1;   // matrices in the stack, the current one included
  int projection_depth = 1;
  unsigned int matrix_mode = 0x1700;  // GL_MODELVIEW
};

// The part of the state a draw depends on besides the matrices and the viewport: what a draw
// waiting in the copy (draw/quad_batch.h) is drawn with.
struct GLDrawState {
  bool blend, alpha_test, scissor_test, texture_2d, depth_test, stencil_test, fog, lighting;
  bool vertex_array, texture_coord_array;
  unsigned int texture, blend_src, blend_dst, alpha_func;
  float alpha_ref;
  unsigned int tex_env_mode;
  float colour[4];
  bool depth_mask;
  int scissor[4];
};
bool SameDrawState(const GLDrawState& a, const GLDrawState& b);

namespace GLState {

// The copy; read it freely, change it only through the calls below.
extern GLStateCopy current;

// Why deferred: a frame's draw switches state off and on again between draws that want the same
// (a button puts its blend back, the next one sets it again), and each change that reaches GL
// makes the renderer look its pipeline up once more before the next draw. Between
// BeginDeferred() and EndDeferred() (the frame's draw, DrawQueued) a change only goes into the
// copy; the draws of this layer send GL what differs just before they draw (Apply), so GL sees
// only the changes that tell two draws apart. Outside, every change goes to GL at once.
void BeginDeferred();
void EndDeferred();  // sends every waiting draw and change
bool Deferring();
// Sends the draws waiting in the copy, then makes GL's state the copy's. Call it before a GL call
// of your own that draws, clears or reads pixels (glBegin, glClear, glReadPixels).
void Apply();
// The draw state the copy holds now.
GLDrawState CurrentDrawState();
// Makes GL's draw state the one given (the copy's own is left as it is) and draws count corners
// from client arrays of clip-space positions (x, y, z; w is one) and texture coordinates, under
// identity matrices in GL (the copy's matrices are left as they are): the waiting quads' draw.
void DrawClipSpace(const GLDrawState& state, unsigned int mode, const float* xyz, const float* st, int count);

// Puts GL and the copy into one known state: every switch off, no texture bound, the blend
// GL_ONE, GL_ZERO, the alpha test GL_ALWAYS, modulate, opaque white, depth writes on, both
// matrices identity with the modelview current (each stack must be at its bottom), and the
// viewport and scissor box as GL has them (read once here). For start-up and for a new context.
void Reset();

// The switches of the copy: GL_BLEND, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_TEXTURE_2D,
// GL_DEPTH_TEST, GL_STENCIL_TEST, GL_FOG, GL_LIGHTING. Another capability goes to GL unseen.
void Enable(unsigned int cap);
void Disable(unsigned int cap);
bool IsOn(unsigned int cap);  // from the copy
// GL_VERTEX_ARRAY and GL_TEXTURE_COORD_ARRAY; another array goes to GL unseen.
void EnableClientState(unsigned int array);
void DisableClientState(unsigned int array);

void BindTexture(unsigned int texture);
void BlendFunc(unsigned int src, unsigned int dst);
void AlphaFunc(unsigned int func, float ref);
void TexEnvMode(unsigned int mode);
void Color(float r, float g, float b, float a);
// Bytes are colours of 0 to 255 each, kept as GL keeps them: byte / 255.
void ColorBytes(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
void DepthMask(bool on);
void ClearColor(float r, float g, float b, float a);
void Viewport(int x, int y, int width, int height);
void Scissor(int x, int y, int width, int height);

void MatrixMode(unsigned int mode);  // GL_MODELVIEW or GL_PROJECTION
void PushMatrix();
void PopMatrix();
void LoadIdentity();
void LoadMatrix(const float m[16]);
void Translate(float x, float y, float z);
void Scale(float x, float y, float z);
void Rotate(float degrees, float x, float y, float z);
void Ortho(double left, double right, double bottom, double top, double near_z, double far_z);
void Perspective(double fovy_degrees, double aspect, double near_z, double far_z);

// The current modelview and projection matrices of the copy.
const float* Modelview();
const float* Projection();

}  // namespace GLState
