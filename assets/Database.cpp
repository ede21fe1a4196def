// The pack reader: the pointers list is read once at construction, records are read whole by key.
#include "assets/Database.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "assets/little_endian.h"
#include "assets/whole_file.h"
#include "sys/sys.h"

namespace {

// Finds records by name in a pack made of a pointers list, which gives each record's offset and
// size, and a block of data on disk or in memory. ReadPList and OpenInMemory both fill the keys
// through ParsePList. Read and CanRead then go through OpenRecord, which yields either an open
// file placed at the record or a go-ahead for the memory image; the file is opened afresh each
// time, so no handle is held between calls. Failed checks are reported through PrintError, which
// stores the message and passes it to the sink if one is set.
constexpr int kNameBytes = 260;
constexpr int kKeyBytes = 268;  // name, offset, size as stored in the pointers list
constexpr int kMaxBaseName = 256;  // leaves room for ".db" / ".pl" and the terminator

DatabaseErrorSink g_error_sink = nullptr;  // set by tests; lives for the whole run

// Stands in for a null key in messages, since printing a null pointer with %s is undefined.
const char* Shown(const char* key) { return key ? key : "(null)"; }

// Names are compared as zero-terminated strings; a stored name that fills all 260 bytes without a
// terminator is taken as exactly those 260 characters and never read beyond.
bool KeyMatches(const Database::Key& k, const char* key) {
  if (!key) {
    return false;
  }
  // When the first n characters agree, key has at least n of them, so key[n] can be read. It must
  // be the terminator: a stored "cat" agrees with "category" for three characters and fails there.
  size_t n = strnlen(k.name, kNameBytes);
  return std::strncmp(k.name, key, n) == 0 && key[n] == '\0';
}

// Size of an open file in bytes, or -1; leaves the position at the start.
long long FileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) {
    return -1;
  }
  // A failed ftell gives -1, which passes on as the unknown length that RecordInside refuses.
  long length = std::ftell(f);
  std::rewind(f);
  return length;
}

// The checks of a read against the key list, in order, each reported through the pack's sink. On
// success the record is in *record.
bool FindRecord(Database& db, const char* key, unsigned long size, Database::Key* record) {
  if (size == 0) {
    db.PrintError("[reading] key '%s' has invalid size (%d bytes)", Shown(key), static_cast<int>(size));
    return false;
  }
  // Looks at 261 characters at most, enough to tell 260 from too many. A null key skips this test
  // and is refused by IsKey, so the checks after that can use key directly.
  if (key && strnlen(key, kNameBytes + 1) > static_cast<size_t>(kNameBytes)) {
    db.PrintError("[reading] key '%s' is too long (max %d chars)", key, kNameBytes);
    return false;
  }
  if (!db.IsKey(key)) {
    db.PrintError("[reading] key '%s' doesn't exist in database", Shown(key));
    return false;
  }
  unsigned long stored = 0;
  // The size must match exactly, not just be large enough; Read relies on this when it copies
  // record.size bytes into a destination of the caller's size.
  if (!db.ValidateKey(key, size, &stored)) {
    db.PrintError("[reading] key '%s' size doesn't match: obj(%d bytes) db(%d bytes)", key,
                  static_cast<int>(size), static_cast<int>(stored));
    return false;
  }
  *record = db.keys[static_cast<size_t>(db.GetKeyID(key))];
  return true;
}

// Whether the record lies wholly inside a data file of `length` bytes (-1: length unknown).
bool RecordInside(Database& db, const char* key, const Database::Key& record, long long length) {
  // Added in 64 bits: in 32 bits an offset of 4294967295 and a size of 1 would wrap to 0 and seem
  // to fit. The end is one past the last byte, so a record may finish exactly at the end of the
  // data.
  unsigned long long end = static_cast<unsigned long long>(record.offset) + record.size;
  // The negative length has to be caught before the cast, which would turn -1 into a huge length
  // that every record fits.
  if (length < 0 || end > static_cast<unsigned long long>(length)) {
    db.PrintError("[reading] key '%s' lies beyond the end of database (%s)", key, db.db_path);
    return false;
  }
  return true;
}

// Every check of a read. On success, for a pack on disk, returns the data file opened and
// positioned at the record; for a pack in memory, returns no file and sets *from_memory.
std::FILE* OpenRecord(Database& db, const char* key, unsigned long size, Database::Key* record,
                      bool* from_memory) {
  *from_memory = false;
  if (!FindRecord(db, key, size, record)) {
    return nullptr;
  }
  if (db.in_memory) {
    *from_memory = RecordInside(db, key, *record, static_cast<long long>(db.data_image.size()));
    return nullptr;
  }
  std::FILE* f = SysOpenStream(db.db_path, nullptr);
  if (!f) {
    db.PrintError("[reading] fail to open database (%s)", db.db_path);
    return nullptr;
  }
  if (!RecordInside(db, key, *record, FileLength(f))) {
    std::fclose(f);
    return nullptr;
  }
  if (std::fseek(f, static_cast<long>(record->offset), SEEK_SET) != 0) {
    db.PrintError("[reading] key '%s' lies beyond the end of database (%s)", key, db.db_path);
    std::fclose(f);
    return nullptr;
  }
  return f;
}

}  // namespace

// Passing nullptr stops the reports; messages are still kept in the pack's error field.
void SetDatabaseErrorSink(DatabaseErrorSink sink) { g_error_sink = sink; }

Database::Key::Key() : name{}, offset(0), size(0) {}

// Starts out synchronized, so destroying an empty pack writes no pointers list.
Database::Database() : name{}, db_path{}, pl_path{}, synchronized(true), in_memory(false) {}

Database::Database(const char* base_name)
    : name{}, db_path{}, pl_path{}, synchronized(true), in_memory(false) {
  if (!base_name) {
    return;
  }
  // A name that is too long is refused before any path is built, so the pack stays empty with
  // empty paths.
  if (strnlen(base_name, kMaxBaseName + 1) > static_cast<size_t>(kMaxBaseName)) {
    PrintError("[construct] base name '%s' is too long (max %d chars)", base_name, kMaxBaseName);
    return;
  }
  std::snprintf(db_path, sizeof db_path, "%s.db", base_name);
  std::snprintf(pl_path, sizeof pl_path, "%s.pl", base_name);
  std::snprintf(name, sizeof name, "%s", base_name);
  // A missing data file is not reported here: the pack just has no keys. The list is read only
  // when the data file can be opened.
  if (FileExist(db_path) && !ReadPList()) {
    PrintError("[construct] fail to open pointers list (%s)", pl_path);
  }
}

// The copy counts as synchronized whatever the source's state, so destroying it does not write the
// list a second time.
Database::Database(const Database& other)
    : synchronized(true),
      keys(other.keys),
      in_memory(other.in_memory),
      data_image(other.data_image),
      error(other.error) {
  std::memcpy(name, other.name, sizeof name);
  std::memcpy(db_path, other.db_path, sizeof db_path);
  std::memcpy(pl_path, other.pl_path, sizeof pl_path);
}

Database::~Database() {
  // A failure here can be seen only through the sink, as the error field goes away with the
  // object.
  if (!synchronized) {
    Synchronize();
  }
}

// Takes over the synchronized flag too, unlike the copy constructor, so the target may write the
// list when it is destroyed.
Database& Database::operator=(const Database& other) {
  if (this != &other) {
    std::memcpy(name, other.name, sizeof name);
    std::memcpy(db_path, other.db_path, sizeof db_path);
    std::memcpy(pl_path, other.pl_path, sizeof pl_path);
    synchronized = other.synchronized;
    keys = other.keys;
    in_memory = other.in_memory;
    data_image = other.data_image;
    error = other.error;
  }
  return *this;
}

bool Database::ReadPList() {
  keys.clear();
  std::FILE* f = SysOpenStream(pl_path, nullptr);
  if (!f) {
    return false;
  }
  std::vector<unsigned char> bytes;
  bool read = ReadWholeFile(f, bytes);
  std::fclose(f);
  if (!read) {
    PrintError("[reading] pointers list (%s) could not be read", pl_path);
    return false;
  }
  return ParsePList(bytes.data(), bytes.size());
}

bool Database::ParsePList(const unsigned char* bytes, std::size_t size) {
  keys.clear();
  if (size < 4) {
    PrintError("[reading] pointers list (%s) has no count", pl_path);
    return false;
  }
  std::int32_t count = static_cast<std::int32_t>(GetLE32(bytes));
  // Keys are appended one by one as they are read, so a count larger than the list holds costs
  // nothing: the list simply ends, keeping the whole records before the end.
  std::size_t at = 4;
  for (std::int32_t i = 0; i < count; ++i, at += kKeyBytes) {
    // The subtraction cannot wrap: at starts at 4 with size at least 4, and moves on only after a
    // whole key was found. With 600 bytes and a count of 3, the bytes left are 596, 328 and then
    // 60, so it stops with two keys kept.
    if (size - at < static_cast<std::size_t>(kKeyBytes)) {
      PrintError("[reading] pointers list (%s) ends after %d of %d keys", pl_path, static_cast<int>(i),
                 static_cast<int>(count));
      return false;
    }
    Key k;
    std::memcpy(k.name, bytes + at, kNameBytes);
    k.offset = GetLE32(bytes + at + kNameBytes);
    k.size = GetLE32(bytes + at + kNameBytes + 4);
    keys.push_back(k);
  }
  return true;
}

// Replaces whatever the pack held before. The data bytes are copied and the list is parsed at
// once, so the caller may release both buffers afterwards. The paths are filled in as well, since
// messages name them.
bool Database::OpenInMemory(const char* base_name, const unsigned char* list, std::size_t list_size,
                            const unsigned char* data, std::size_t data_size) {
  *this = Database();
  std::snprintf(db_path, sizeof db_path, "%s.db", base_name ? base_name : "");
  std::snprintf(pl_path, sizeof pl_path, "%s.pl", base_name ? base_name : "");
  std::snprintf(name, sizeof name, "%s", base_name ? base_name : "");
  in_memory = true;
  if (data_size > 0) {
    data_image.assign(data, data + data_size);
  }
  return ParsePList(list, list_size);
}

bool Database::Read(const char* key, unsigned long size, void* destination) {
  if (!destination) {
    PrintError("[reading] key '%s' pointer is NULL", Shown(key));
    return false;
  }
  Key record;
  bool from_memory = false;
  std::FILE* f = OpenRecord(*this, key, size, &record, &from_memory);
  // Must come before the test of f, because a successful lookup in memory also returns no file.
  if (from_memory) {
    std::memcpy(destination, data_image.data() + record.offset, record.size);
    return true;
  }
  if (!f) {
    return false;
  }
  size_t got = std::fread(destination, 1, record.size, f);
  std::fclose(f);
  // The file can still fail or shrink after its length was checked; the destination may then be
  // partly filled.
  if (got != record.size) {
    PrintError("[reading] key '%s' got %lu of %lu bytes from database (%s)", key,
               static_cast<unsigned long>(got), static_cast<unsigned long>(record.size), db_path);
    return false;
  }
  return true;
}

// Makes the same checks as Read and reports the same failures, but reads none of the record's
// bytes.
bool Database::CanRead(const char* key, unsigned long size) {
  Key record;
  bool from_memory = false;
  std::FILE* f = OpenRecord(*this, key, size, &record, &from_memory);
  if (f) {
    std::fclose(f);
  }
  return f != nullptr || from_memory;
}

// Leaves the data file unopened and trusts the caller's length; a negative one is refused.
bool Database::CanReadWithin(const char* key, unsigned long size, long long data_length) {
  Key record;
  return FindRecord(*this, key, size, &record) && RecordInside(*this, key, record, data_length);
}

bool Database::IsKey(const char* key) { return GetKeyID(key) >= 0; }

bool Database::ValidateKey(const char* key, unsigned long size, unsigned long* stored_size) {
  int id = GetKeyID(key);
  if (id < 0) {
    return false;
  }
  const Key& k = keys[static_cast<size_t>(id)];
  // Filled in on a mismatch too, so FindRecord can print both sizes; left alone when the key is
  // unknown.
  if (stored_size) {
    *stored_size = k.size;
  }
  return k.size == size;
}

// A linear search in list order: of two equal names the first wins, and a null key matches
// nothing.
int Database::GetKeyID(const char* key) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (KeyMatches(keys[i], key)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool Database::Synchronize() {
  // Opening for writing empties the old list at once, so a failure further on does not bring it
  // back.
  std::FILE* f = std::fopen(pl_path, "wb");
  if (!f) {
    PrintError("[synchronizing] fail to update pointers list (%s)", pl_path);
    return false;
  }
  unsigned char bytes[kKeyBytes];
  PutLE32(bytes, static_cast<std::uint32_t>(keys.size()));
  bool ok = std::fwrite(bytes, 1, 4, f) == 4;
  for (const Key& k : keys) {
    std::memcpy(bytes, k.name, kNameBytes);
    PutLE32(bytes + kNameBytes, k.offset);
    PutLE32(bytes + kNameBytes + 4, k.size);
    // After the first failed write, ok stays false and the remaining keys are not written.
    ok = ok && std::fwrite(bytes, 1, kKeyBytes, f) == static_cast<size_t>(kKeyBytes);
  }
  // fclose stands first so that it runs even after a failed write; it also flushes the buffer, so
  // a full disk may show only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    PrintError("[synchronizing] fail to update pointers list (%s)", pl_path);
  }
  return ok;
}

bool Database::FileExist(const char* path) {
  if (!path) {
    return false;
  }
  std::FILE* f = SysOpenStream(path, nullptr);
  if (!f) {
    return false;
  }
  std::fclose(f);
  return true;
}

void Database::PrintError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  // Cuts the message at 1023 characters and a terminator, however long the key or path in it.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  error = text;
  if (g_error_sink) {
    // The text lives in this call's buffer, so a sink that wants to keep it must copy it.
    g_error_sink(text);
  }
}
