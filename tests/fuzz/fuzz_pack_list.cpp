// Fuzzes the pack's pointers list: any bytes as the ".pl" file beside a small data file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/Database.h"

namespace {

std::string g_base;  // per-process files in /tmp, removed at exit

void Discard(const char*) {}

void RemoveFiles() {
  std::remove((g_base + ".pl").c_str());
  std::remove((g_base + ".db").c_str());
}

bool WriteFile(const std::string& path, const void* bytes, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    return false;
  }
  bool ok = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_base = "/tmp/tarrowby_fuzz_pack_list_" + std::to_string(getpid());
  SetDatabaseErrorSink(Discard);
  unsigned char db[256];
  for (int i = 0; i < 256; ++i) {
    db[i] = static_cast<unsigned char>(i);
  }
  if (!WriteFile(g_base + ".db", db, sizeof db)) {
    std::abort();
  }
  std::atexit(RemoveFiles);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  if (!WriteFile(g_base + ".pl", data, size)) {
    std::abort();
  }
  Database db(g_base.c_str());
  // Never more keys than whole records in the file.
  if (db.keys.size() > (size < 4 ? 0 : (size - 4) / 268)) {
    std::abort();
  }
  for (size_t i = 0; i < db.keys.size(); ++i) {
    char key[261] = {};
    std::memcpy(key, db.keys[i].name, 260);
    int id = db.GetKeyID(key);
    if (id < 0 || static_cast<size_t>(id) > i || !db.IsKey(key)) {
      std::abort();  // every stored name is found, at its first occurrence
    }
    unsigned long stored = 0;
    db.ValidateKey(key, db.keys[i].size, &stored);
    unsigned char out[256];
    if (stored <= sizeof out && db.Read(key, stored, out)) {
      const Database::Key& k = db.keys[static_cast<size_t>(id)];
      for (unsigned long b = 0; b < stored; ++b) {
        if (out[b] != static_cast<unsigned char>(k.offset + b)) {
          std::abort();  // a successful read is the record's bytes
        }
      }
    }
  }
  return 0;
}
