// The per-process pack files the pack fuzz targets write their inputs into, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/Database.h"

// The base name of this process's pack ("<base>.pl" and "<base>.db" in /tmp).
inline std::string& FuzzPackBase() {
  static std::string base;
  return base;
}

inline void RemoveFuzzPackFiles() {
  std::remove((FuzzPackBase() + ".pl").c_str());
  std::remove((FuzzPackBase() + ".db").c_str());
}

inline void DiscardPackMessage(const char*) {}

// Names this process's pack after the target, silences the pack's messages and removes the
// files at exit.
inline void StartFuzzPackFiles(const char* target) {
  FuzzPackBase() = std::string("/tmp/tarrowby_") + target + "_" + std::to_string(getpid());
  SetDatabaseErrorSink(DiscardPackMessage);
  std::atexit(RemoveFuzzPackFiles);
}

inline bool WriteFuzzFile(const std::string& path, const void* bytes, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    return false;
  }
  bool ok = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

inline bool WriteFuzzFile(const std::string& path, const std::string& bytes) {
  return WriteFuzzFile(path, bytes.data(), bytes.size());
}
