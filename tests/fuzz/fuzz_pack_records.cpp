// Fuzzes reads of records: keys with any names, offsets and sizes over any data file.
//
// Input: a count byte (up to 7 keys), then per key a name-length byte (255 means a name that fills
// all 260 bytes without a terminator), the name, offset and size (4 bytes each, little-endian);
// the remaining bytes are the data file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/pack_database.h"
#include "tests/fuzz/fuzz_pack.h"

namespace {

struct Input {
  const unsigned char* p;
  size_t left;
  bool Take(size_t n, std::string* out) {
    if (n > left) {
      return false;
    }
    out->assign(reinterpret_cast<const char*>(p), n);
    p += n;
    left -= n;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilencePackMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  Input in{data, size};
  std::string byte;
  if (!in.Take(1, &byte)) {
    return 0;
  }
  int count = static_cast<unsigned char>(byte[0]) % 8;
  std::vector<std::string> names;
  std::string pl(4, '\0');
  pl[0] = static_cast<char>(count);
  for (int i = 0; i < count; ++i) {
    std::string length, name, fields;
    if (!in.Take(1, &length)) {
      return 0;
    }
    unsigned n = static_cast<unsigned char>(length[0]);
    if (n == 255) {
      name.assign(260, 'k');
    } else if (!in.Take(n, &name)) {
      return 0;
    }
    if (!in.Take(8, &fields)) {
      return 0;
    }
    std::string record = name.substr(0, 260);
    record.resize(260, '\0');
    pl += record + fields;
    names.push_back(name.substr(0, std::min<size_t>(name.size(), 261)));
  }
  std::string db_bytes(reinterpret_cast<const char*>(in.p), in.left);
  Database db;
  db.OpenInMemory("fuzz_pack_records", reinterpret_cast<const unsigned char*>(pl.data()), pl.size(),
                  reinterpret_cast<const unsigned char*>(db_bytes.data()), db_bytes.size());
  if (db.keys.size() != static_cast<size_t>(count)) {
    std::abort();
  }
  for (const std::string& name : names) {
    const char* key = name.c_str();  // stops at an embedded zero, as the stored name does
    unsigned long stored = 0;
    db.ValidateKey(key, 0, &stored);
    const unsigned long sizes[] = {stored, stored + 1, stored ? stored - 1 : 0, 0};
    for (unsigned long asked : sizes) {
      if (asked > 1u << 16) {
        db.CanRead(key, asked);
        continue;
      }
      std::vector<unsigned char> out(asked + 1, 0xab);
      bool can = db.CanRead(key, asked);
      bool ok = db.Read(key, asked, out.data());
      if (ok != can) {
        std::abort();
      }
      if (ok) {
        // A successful read is exactly the record's bytes, and writes nothing beyond them.
        const Database::Key& k = db.keys[static_cast<size_t>(db.GetKeyID(key))];
        if (k.size != asked || std::uint64_t(k.offset) + k.size > db_bytes.size() ||
            std::memcmp(out.data(), db_bytes.data() + k.offset, asked) != 0 || out[asked] != 0xab) {
          std::abort();
        }
      } else if (out[0] != 0xab) {
        std::abort();  // a refused read leaves the destination alone
      }
    }
  }
  return 0;
}
