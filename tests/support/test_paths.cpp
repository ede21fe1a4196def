// Paths and small file helpers shared by the tests.
#include "support/test_paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <dirent.h>
#include <unistd.h>

std::string SourceDir() { return TARROWBY_SOURCE_DIR; }
std::string BinaryDir() { return TARROWBY_BINARY_DIR; }
std::string DataDir() {
  const char* env = std::getenv("TARROWBY_DATA_DIR");
  return env && env[0] ? std::string(env) : std::string(TARROWBY_BINARY_DIR) + "/data";
}

std::string ScratchDir(const std::string& name) {
  // CTest runs each test in a process of its own, many at once: the process id keeps two tests
  // that ask for the same name out of each other's way.
  std::filesystem::path dir = std::filesystem::path(TARROWBY_BINARY_DIR) / "scratch" /
                              (name + "." + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

bool WriteTestFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    return false;
  }
  size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
  bool ok = std::fclose(f) == 0 && written == bytes.size();
  return ok;
}

std::string ReadTestFile(const std::string& path) {
  std::string bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    return bytes;
  }
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    bytes.append(chunk, got);
  }
  std::fclose(f);
  return bytes;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}
