// The shared test window: created once per test process, never destroyed.
#include "support/gl_context.h"

#include "draw/gl_state.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace {
bool g_window_open = false;
void IgnoreDisplay() {}

// Mesa unloads its driver at exit, before the leak checker runs, so the checker could not name
// the driver in its reports and the suppressions would not match. Pinning every loaded graphics
// library keeps them mapped to the end.
int PinGraphicsLibrary(struct dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (name && (std::strstr(name, "dri") || std::strstr(name, "gallium") || std::strstr(name, "LLVM") ||
               std::strstr(name, "libGL") || std::strstr(name, "glapi"))) {
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}
}

void RequireGLContext() {
  if (g_window_open) {
    return;
  }
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display != nullptr && display[0] != '\0')
      << "tests that draw need an X display (the test command starts Xvfb)";
  int argc = 1;
  char name[] = "tarrowby-tests";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(512, 512);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Tarrowby tests");
  glutDisplayFunc(IgnoreDisplay);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutMainLoopEvent();
  GLState::Viewport(0, 0, 512, 512);
  dl_iterate_phdr(PinGraphicsLibrary, nullptr);
  g_window_open = true;
}

void ResizeTestWindow(int width, int height) {
  RequireGLContext();
  glutReshapeWindow(width, height);
  for (int i = 0; i < 200; ++i) {
    glutMainLoopEvent();
    if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) {
      break;
    }
  }
  // Mesa resizes the back buffer at the next swap: swap once so reads see the new size.
  glutSwapBuffers();
  glutMainLoopEvent();
  GLState::Viewport(0, 0, width, height);
}

TestPixel ReadTestPixel(int x, int y) {
  TestPixel p{0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}
