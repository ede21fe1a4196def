// Fuzzes the pack's pointers list: any bytes as the ".pl" beside a small data file, in memory.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/Database.h"
#include "tests/fuzz/fuzz_pack.h"

namespace {
unsigned char data_file[256];  // byte i holds i, so a record's bytes tell where they came from
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilencePackMessages();
  for (int i = 0; i < 256; ++i) {
    data_file[i] = static_cast<unsigned char>(i);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  // A heap copy of exactly the input, so any read past its end is caught.
  const std::vector<unsigned char> list(data, data + size);
  Database db;
  db.OpenInMemory("fuzz_pack_list", list.data(), list.size(), data_file, sizeof data_file);
  // Never more keys than whole records in the file.
  if (db.keys.size() > (size < 4 ? 0 : (size - 4) / 268)) {
    std::abort();
  }
  // The first and the last keys are looked up: every lookup walks the list from its start, so
  // looking up every key of the game's own list (218) would spend the run on one quadratic loop.
  const size_t ends = 16;
  for (size_t i = 0; i < db.keys.size(); ++i) {
    if (i == ends && db.keys.size() > 2 * ends) i = db.keys.size() - ends;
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
