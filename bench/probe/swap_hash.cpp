// A preloaded probe that writes a hash of the back buffer at every buffer swap, one line a swap.
//
// Loaded with LD_PRELOAD into a program that draws through GLUT (scripts/swap-hashes.sh runs it in
// bench_stress, over the whole stress replay), it wraps glutSwapBuffers: before the real swap the
// back buffer is read whole (RGBA bytes) and its FNV-1a hash written to TARROWBY_SWAP_HASH_OUT.
// Two builds that draw the same pixels give the same lines, so a change that is meant to keep every
// pixel can be checked frame by frame against the code before it.
#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::FILE* Out() {
  static std::FILE* out = [] {
    const char* path = std::getenv("TARROWBY_SWAP_HASH_OUT");
    return path && *path ? std::fopen(path, "w") : nullptr;
  }();
  return out;
}

std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

extern "C" void glutSwapBuffers() {
  using SwapFn = void (*)();
  using GetFn = int (*)(unsigned int);
  static SwapFn real = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
  static GetFn get = reinterpret_cast<GetFn>(dlsym(RTLD_NEXT, "glutGet"));
  static long swaps = 0;
  if (std::FILE* out = Out()) {
    const int w = get ? get(102) : 0;  // GLUT_WINDOW_WIDTH
    const int h = get ? get(103) : 0;  // GLUT_WINDOW_HEIGHT
    std::vector<unsigned char> pixels(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4);
    if (!pixels.empty()) {
      // The probe's own read state, put back afterwards: the program never learns of it.
      GLint pack = 4, buffer = GL_BACK;
      glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
      glGetIntegerv(GL_READ_BUFFER, &buffer);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadBuffer(GL_BACK);
      glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      glReadBuffer(static_cast<GLenum>(buffer));
      glPixelStorei(GL_PACK_ALIGNMENT, pack);
    }
    std::fprintf(out, "%ld %dx%d %016llx\n", ++swaps, w, h, static_cast<unsigned long long>(Fnv1a(pixels)));
    std::fflush(out);
  }
  if (real) real();
}
