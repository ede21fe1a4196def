// The record file "dat.bin": parsed from its bytes, read at start-up, written over as it rises.
#include "game/record_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "game/world.h"

const char* record_path = "dat.bin";
void (*record_written)() = nullptr;

namespace {

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;  // a write that makes no progress would loop for ever
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The record a file holds: true and *record when it can be read and has at least 4 bytes.
bool ReadStored(const char* path, std::int32_t* record) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  unsigned char b[4];
  size_t got = 0;
  while (got < sizeof b) {
    const ssize_t n = read(fd, b + got, sizeof b - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  return ParseRecord(b, got, record);
}

// The file a write of the record lands in: "dat.bin", or the file its links lead to, so that a
// record its owner keeps elsewhere stays linked. A relative link counts from the link's folder.
std::string RecordTarget() {
  std::string path = record_path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return path;
    target[n] = '\0';
    const size_t slash = path.rfind('/');
    path = target[0] == '/' || slash == std::string::npos ? std::string(target)
                                                          : path.substr(0, slash + 1) + target;
  }
  return path;  // a loop of links: opening it fails, as the plain open would
}

// The mode a file made by a plain open for writing gets: 0666 less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void RecordBytes(std::int32_t record, unsigned char b[4]) {
  const std::uint32_t u = static_cast<std::uint32_t>(record);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
}

// Writes user_record over the start of the open record file, unless the file already holds as
// much or more: another copy of the game in the same folder may have written a higher record,
// which then stands and is taken in. The file's lock makes the look and the write one step
// against such a copy; it is held only for these few calls.
//
// The 4 bytes are written in place, in one write at offset 0, without fsync: a kill leaves the
// old or the new record (a write this small is copied whole or not at all), the kernel writes the
// page to disk on its own within seconds, and 4 bytes inside one disk sector reach it whole. A
// write in place also keeps the file's links, owner and permission bits. No frame waits on the
// disk: replacing the file by a rename instead waits for the file system's journal, often for
// milliseconds.
void WriteOver(int fd, const std::string& target) {
  flock(fd, LOCK_EX);
  std::int32_t stored = 0;
  if (ReadStored(target.c_str(), &stored) && stored >= user_record) {
    user_record = stored;
    return;
  }
  unsigned char b[4];
  RecordBytes(user_record, b);
  struct stat st;
  // A longer file (not one this game wrote) is cut to the record's 4 bytes after the write, so
  // a kill between the two still leaves the new record at its start.
  if (pwrite(fd, b, sizeof b, 0) == static_cast<ssize_t>(sizeof b) && fstat(fd, &st) == 0 &&
      st.st_size > 4) {
    ftruncate(fd, 4);
  }
}

// Makes the record file where there is none: written whole in a file of this writer's own beside
// it, then linked in under its name, so "dat.bin" never exists without its 4 bytes and a file
// another copy made meanwhile is never overwritten. False when another copy made it first.
bool Create(const std::string& target) {
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) return true;  // a folder the player can't write: the plain open would fail too
  unsigned char b[4];
  RecordBytes(user_record, b);
  const bool written = WriteAll(fd, b, sizeof b) && fchmod(fd, NewFileMode()) == 0;
  const bool closed = close(fd) == 0;
  bool made = true;
  if (written && closed) {
    if (link(temp.c_str(), target.c_str()) != 0) {
      // EEXIST: another copy was first. Other errors: a file system without hard links, where a
      // rename makes the file in one step as well.
      made = errno != EEXIST;
      if (made && std::rename(temp.c_str(), target.c_str()) == 0) return true;
    }
  }
  unlink(temp.c_str());
  return made;
}

// The write of StoreRecord, without the announcement.
void WriteRecord() {
  const std::string target = RecordTarget();
  struct stat st;
  // A loop of links ends the walk on a link: the plain open would fail on it, so nothing is written.
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The plain open for writing, without creating or truncating: a file its owner made
    // read-only, or a folder in its place, stays as it is and the record lives on in memory.
    const int fd = open(target.c_str(), O_WRONLY);
    if (fd >= 0) {
      WriteOver(fd, target);
      close(fd);  // closing releases the lock
      return;
    }
    if (errno != ENOENT || Create(target)) return;
  }
}

}  // namespace

bool ParseRecord(const unsigned char* bytes, size_t size, std::int32_t* record) {
  // A file shorter than 4 bytes holds no record; bytes after the first 4 are not looked at.
  if (size < 4) return false;
  const std::uint32_t u = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                          std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  *record = static_cast<std::int32_t>(u);
  return true;
}

void ReadRecord() {
  user_record = 0;
  std::int32_t record = 0;
  if (ReadStored(record_path, &record)) user_record = record;
}

void StoreRecord() {
  user_record = user_score;
  WriteRecord();
  // Announced only when the file holds the record now, whole.
  std::int32_t stored = 0;
  if (record_written && ReadStored(record_path, &stored) && stored == user_record) record_written();
}
