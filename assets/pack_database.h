// The read-only key/value pack: a data file of records (".db") and the pointers list naming them (".pl").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Database {
 public:
  // One entry of the pointers list, 268 bytes in the file: name, then offset and size (little-endian).
  struct Key {
    char name[260];        // zero-terminated; a name may fill all 260 bytes without a terminator
    std::uint32_t offset;  // first byte of the record in the data file
    std::uint32_t size;    // length of the record in bytes
    Key();
  };

  char name[260];     // base name as given, zero-padded
  char db_path[260];  // base name + ".db"
  char pl_path[260];  // base name + ".pl"
  bool synchronized;  // true: the pointers list need not be written back
  std::vector<Key> keys;  // the pointers list, in file order
  // A pack opened from memory reads its records from this copy of the data file, not db_path.
  bool in_memory;
  std::vector<unsigned char> data_image;
  // The pack's last diagnostic, for the loader that tells the failure (see PrintError).
  std::string error;

  Database();
  Database(const char* base_name);
  Database(const Database& other);
  ~Database();
  Database& operator=(const Database& other);

  bool ReadPList();
  // The parsing half of ReadPList: fills `keys` from the bytes of a pointers list, in list order.
  // A list that ends inside its count or inside a record keeps the whole records before that
  // point, reports where it ended and returns false.
  bool ParsePList(const unsigned char* bytes, std::size_t size);
  // Opens a pack held in memory: `list` as the pointers list, `data` as the data file (copied).
  // The base name only names the pack in messages; no file is touched. Returns ParsePList's result.
  bool OpenInMemory(const char* base_name, const unsigned char* list, std::size_t list_size,
                    const unsigned char* data, std::size_t data_size);
  bool Read(const char* key, unsigned long size, void* destination);
  bool IsKey(const char* key);
  bool ValidateKey(const char* key, unsigned long size, unsigned long* stored_size);
  int GetKeyID(const char* key);
  bool Synchronize();
  bool FileExist(const char* path);
  void PrintError(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

  // Every check of Read but the destination's, without reading: true when a read of that key and
  // size would succeed (the record lies wholly inside the data file). Reports like Read.
  bool CanRead(const char* key, unsigned long size);
  // CanRead against a data file already measured at `data_length` bytes (-1: unknown), for a
  // reader that holds the file itself; opens nothing. Reports like Read.
  bool CanReadWithin(const char* key, unsigned long size, long long data_length);
};

// Every diagnostic of the pack is kept in its `error` (the loader that fails names it in its one
// line); a sink set here gets each one as well. Tests record the messages through it.
using DatabaseErrorSink = void (*)(const char* message);
void SetDatabaseErrorSink(DatabaseErrorSink sink);
