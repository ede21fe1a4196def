// Fuzzes the pack's pointers list: any bytes as the ".pl" file beside a small data file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/Database.h"
#include "tests/fuzz/fuzz_pack_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzPackFiles("fuzz_pack_list");
  unsigned char db[256];
  for (int i = 0; i < 256; ++i) {
    db[i] = static_cast<unsigned char>(i);
  }
  if (!WriteFuzzFile(FuzzPackBase() + ".db", db, sizeof db)) {
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  if (!WriteFuzzFile(FuzzPackBase() + ".pl", data, size)) {
    std::abort();
  }
  Database db(FuzzPackBase().c_str());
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
