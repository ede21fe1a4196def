// The floor for ./bench.sh: a bare GLUT window that does the least the game's start-up and menu frame must do.
//
// Start-up: the window as the game opens it (double-buffered, full screen), then every picture of
// the pack in the current folder uploaded as a texture straight from a read-only mapping of the
// pack's data file (no copy, no zero-filled buffer), then one swapped frame. Each frame: one
// full-screen textured quad, blended, the largest picture, then glFlush, glFinish and the swap, as
// the game ends its frames. Nothing else: no sound, no layouts, no text. The probe (probe/) times it.
// Usage: floor_window [PACK [SCREENS]]   PACK defaults to textures_pack; SCREENS, the screens of
// fragments a frame blends (1 to 64, default 1), draws as many full-screen quads and then one over
// the lower part of the screen for what is left, so the floor can blend as much as a busy frame.
#include <GL/freeglut.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

GLuint largest = 0;    // the texture every frame draws
double screens = 1.0;  // the screens of fragments every frame blends

// SCREENS from the command line: a number from 1 to 64, 1 for anything else.
double ScreensFrom(const char* text) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  return end != text && *end == '\0' && v >= 1.0 && v <= 64.0 ? v : 1.0;
}

// One textured quad over the window's full width and the lower `height` of it (0 to 1).
void Quad(double height) {
  const float h = static_cast<float>(height);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0); glVertex2f(0, 0);
  glTexCoord2f(1, 0); glVertex2f(1, 0);
  glTexCoord2f(1, h); glVertex2f(1, h);
  glTexCoord2f(0, h); glVertex2f(0, h);
  glEnd();
}

std::uint32_t LE32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

struct Record {
  std::uint32_t offset = 0, size = 0;
};

// Reads the pointers list whole; the data file is mapped and every picture uploaded from the map.
// Returns the texel bytes uploaded.
std::uint64_t UploadPack(const char* base) {
  const std::string pl = std::string(base) + ".pl", db = std::string(base) + ".db";
  std::FILE* f = std::fopen(pl.c_str(), "rb");
  if (!f) return 0;
  std::vector<unsigned char> list;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) list.insert(list.end(), chunk, chunk + n);
  std::fclose(f);
  if (list.size() < 4) return 0;
  const std::uint32_t count = LE32(list.data());
  std::vector<std::string> order;
  std::unordered_map<std::string, Record> records;
  for (std::uint32_t i = 0; i < count && 4 + 268ull * (i + 1) <= list.size(); ++i) {
    const unsigned char* k = list.data() + 4 + 268ull * i;
    std::string name(reinterpret_cast<const char*>(k), strnlen(reinterpret_cast<const char*>(k), 260));
    Record r;
    r.offset = LE32(k + 260);
    r.size = LE32(k + 264);
    if (records.emplace(name, r).second) order.push_back(name);
  }
  const int fd = open(db.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  struct stat st {};
  fstat(fd, &st);
  const size_t length = static_cast<size_t>(st.st_size);
  void* map = length ? mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  close(fd);
  if (map == MAP_FAILED) return 0;
  const unsigned char* bytes = static_cast<const unsigned char*>(map);
  std::uint64_t uploaded = 0, most = 0;
  const std::string info = "_info";
  for (const std::string& name : order) {
    if (name.size() <= info.size() || name.compare(name.size() - info.size(), info.size(), info) != 0) continue;
    const Record& ir = records[name];
    auto d = records.find(name.substr(0, name.size() - info.size()) + "_data");
    if (ir.size != 8 || d == records.end() || ir.offset + 8ull > length) continue;
    const int w = static_cast<int>(LE32(bytes + ir.offset)), h = static_cast<int>(LE32(bytes + ir.offset + 4));
    const std::uint64_t texels = 4ull * static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    if (w <= 0 || h <= 0 || d->second.size != texels || d->second.offset + texels > length) continue;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);  // as the game's textures
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes + d->second.offset);
    uploaded += texels;
    if (texels > most) {
      most = texels;
      largest = t;
    }
  }
  return uploaded;
}

void Frame() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, largest);
  double left = screens;
  for (; left >= 1.0; left -= 1.0) Quad(1.0);
  if (left > 0.0) Quad(left);
  glDisable(GL_BLEND);
  glFlush();
  glFinish();
  glutSwapBuffers();
  glutPostRedisplay();
}

void Reshape(int w, int h) { glViewport(0, 0, w, h); }

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  if (argc > 2) screens = ScreensFrom(argv[2]);
  glutInitDisplayMode(GLUT_DOUBLE);
  glutCreateWindow("Tarrowby floor");
  glutFullScreen();
  glutDisplayFunc(Frame);
  glutReshapeFunc(Reshape);
  if (UploadPack(argc > 1 ? argv[1] : "textures_pack") == 0) {
    std::fprintf(stderr, "floor_window: no pictures in the pack\n");
    return 1;
  }
  glutMainLoop();
  return 0;
}
