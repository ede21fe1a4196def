// The shared formatting buffer and the base-directory join; both results live in fixed globals.
#include "assets/paths.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Result buffers, living for the whole run: each call overwrites the previous result.
char dynstr_buffer[512] = {};
char curr_absolute_path[260] = {};
char retv_absolute_path[260] = {};

char* dynstr(const char* format, ...) {
  // Formatted first into a scratch copy, so an argument may be the previous result itself.
  char text[sizeof dynstr_buffer];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0) {
    text[0] = '\0';
  }
  std::memcpy(dynstr_buffer, text, sizeof text);
  return dynstr_buffer;
}

char* GetAbsPath(const char* name) {
  char text[sizeof retv_absolute_path];
  int n = std::snprintf(text, sizeof text, "%s%s", curr_absolute_path, name ? name : "");
  if (n < 0) {
    text[0] = '\0';
  }
  std::memset(retv_absolute_path, 0, sizeof retv_absolute_path);
  std::memcpy(retv_absolute_path, text, std::strlen(text));
  return retv_absolute_path;
}
