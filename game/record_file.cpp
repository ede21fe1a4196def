// The record file "dat.bin": parsed from its bytes, read at start-up, written over as it rises.
#include "game/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/little_endian.h"
#include "game/world.h"

const char* record_path = "dat.bin";
void (*record_written)() = nullptr;
bool (*record_step_hook)(RecordFileStep step) = nullptr;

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

void RecordBytes(std::int32_t record, unsigned char b[4]) {
  PutLE32(b, static_cast<std::uint32_t>(record));
}

double Seconds() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// How long a store may wait for another copy's lock: a frame must never freeze on it (a lock
// server that doesn't answer would hold a waiting flock for ever). Exit can afford a little more.
constexpr double kFrameLockWait = 0.001;
constexpr double kExitLockWait = 0.2;
double lock_wait = kFrameLockWait;

// The lock of an open file, tried again every 100 microseconds for at most lock_wait seconds;
// false when another copy holds it all that while (or the file system refuses locks).
bool LockSoon(int fd) {
  const double until = Seconds() + lock_wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (Seconds() >= until) return false;
    struct timespec pause{0, 100000};
    nanosleep(&pause, nullptr);
  }
}

// What a write of the record came to.
enum Outcome {
  kWritten,   // the file holds the record, or a higher one that was taken in
  kUnwritable,  // the player may not write it: the record lives on in memory
  kBusy,      // another copy held the lock: to be written later
  kExists,    // (making the file) another copy made it meanwhile: write over that one
};

bool Step(RecordFileStep step) { return !record_step_hook || record_step_hook(step); }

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
Outcome WriteOver(int fd, const std::string& target) {
  if (!LockSoon(fd)) return kBusy;
  std::int32_t stored = 0;
  if (ReadStored(target.c_str(), &stored) && stored >= game.run.user_record) {
    game.run.user_record = stored;
    return kWritten;
  }
  unsigned char b[4];
  RecordBytes(game.run.user_record, b);
  struct stat st;
  if (pwrite(fd, b, sizeof b, 0) != static_cast<ssize_t>(sizeof b)) return kUnwritable;
  // A longer file (not one this game wrote) is cut to the record's 4 bytes after the write, so
  // a kill between the two still leaves the new record at its start.
  if (fstat(fd, &st) == 0 && st.st_size > 4) ftruncate(fd, 4);
  return kWritten;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// A writer's own file beside the record, as the fallback makes it: "dat.bin.<pid>.part".
std::string NamedTemp(const std::string& target, long pid) {
  return target + "." + std::to_string(pid) + ".part";
}

// Six letters and digits, at least one a digit or a capital: the random end mkstemp gave the
// files of earlier versions ("dat.bin.backup", a name a player might choose, is not one).
bool LooksMadeByMkstemp(const std::string& end) {
  if (end.size() != 6) return false;
  bool mixed = false;
  for (const char c : end) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    if (!lower && !upper && !digit) return false;
    mixed = mixed || upper || digit;
  }
  return mixed;
}

// Clears what writers killed while making the record left beside it: "<name>.<pid>.part" of a
// process that is gone, and "<name>.XXXXXX" (made by earlier versions of the game) older than a
// minute, which no live writer holds for more than a moment.
void ClearLeftovers(const std::string& target) {
  const std::string folder = FolderOf(target);
  const size_t slash = target.rfind('/');
  const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> dead;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::string path = (slash == std::string::npos ? std::string() : folder) + name;
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (rest[0] >= '1' && rest[0] <= '9' && pid > 0 && std::string(end) == ".part") {
      if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) dead.push_back(path);
      continue;
    }
    struct stat st;
    if (LooksMadeByMkstemp(rest) && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size <= 4 && time(nullptr) - st.st_mtime > 60) {
      dead.push_back(path);
    }
  }
  closedir(dir);
  for (const std::string& path : dead) unlink(path.c_str());
}

// The record, written whole into a new file open as fd; false when the write failed.
bool FillNew(int fd) {
  unsigned char b[4];
  RecordBytes(game.run.user_record, b);
  return WriteAll(fd, b, sizeof b);
}

#ifdef O_TMPFILE
// Makes the record file from an unnamed file in its folder, linked in once it is whole: a kill at
// any point leaves nothing behind. kUnwritable when this file system can't do it.
Outcome CreateUnnamed(const std::string& target) {
  if (!Step(kRecordOpenUnnamed)) return kUnwritable;
  const int fd = open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY, 0666);  // less the umask
  if (fd < 0) return kUnwritable;
  bool written = Step(kRecordWriteUnnamed) && FillNew(fd);
  Outcome outcome = kUnwritable;
  if (written && Step(kRecordLinkUnnamed)) {
    // Linking the descriptor itself needs a privilege; its name under /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      outcome = kWritten;
    } else if (errno == EEXIST) {
      outcome = kExists;
    }
  }
  close(fd);
  return outcome;
}
#endif

// The fallback: a file named after its writer, linked in, or renamed in where there are no hard
// links. The rename would replace a file another copy made a moment before, so it is made only
// while the folder's lock is held, and only when there is still no record file; every maker takes
// that lock, so a higher record made meanwhile is kept and written over as usual.
Outcome CreateNamed(const std::string& target) {
  ClearLeftovers(target);
  const std::string temp = NamedTemp(target, static_cast<long>(getpid()));
  if (!Step(kRecordOpenNamed)) return kUnwritable;
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);  // less the umask
  if (fd < 0) return kUnwritable;  // a folder the player can't write: the plain open would fail too
  const bool written = Step(kRecordWriteNamed) && FillNew(fd);
  const bool closed = close(fd) == 0;
  Outcome outcome = kUnwritable;
  if (written && closed) {
    int link_error = EPERM;  // as where there are no hard links
    if (Step(kRecordLinkNamed)) link_error = link(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (link_error == 0) {
      outcome = kWritten;
    } else if (link_error == EEXIST) {
      outcome = kExists;
    } else if (Step(kRecordLockFolder)) {
      const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
      outcome = kBusy;
      if (folder >= 0 && LockSoon(folder)) {
        struct stat st;
        if (lstat(target.c_str(), &st) == 0) {
          outcome = kExists;
        } else if (Step(kRecordRenameNamed) && std::rename(temp.c_str(), target.c_str()) == 0) {
          outcome = kWritten;
        } else {
          outcome = kUnwritable;
        }
      }
      if (folder >= 0) close(folder);  // closing releases the lock
    }
  }
  if (Step(kRecordRemoveNamed)) unlink(temp.c_str());  // gone already after a rename
  return outcome;
}

// Makes the record file where there is none, so that "dat.bin" never exists without its 4 bytes
// and a file another copy made meanwhile is never replaced.
Outcome Create(const std::string& target) {
#ifdef O_TMPFILE
  const Outcome unnamed = CreateUnnamed(target);
  if (unnamed != kUnwritable) return unnamed;
#endif
  return CreateNamed(target);
}

// The write of StoreRecord, without the announcement.
Outcome WriteRecord() {
  const std::string target = RecordTarget();
  struct stat st;
  // A loop of links ends the walk on a link: the plain open would fail on it, so nothing is written.
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return kUnwritable;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The plain open for writing, without creating or truncating: a file its owner made
    // read-only, or a folder in its place, stays as it is and the record lives on in memory.
    const int fd = open(target.c_str(), O_WRONLY);
    if (fd >= 0) {
      const Outcome outcome = WriteOver(fd, target);
      close(fd);  // closing releases the lock
      return outcome;
    }
    if (errno != ENOENT) return kUnwritable;
    const Outcome made = Create(target);
    if (made != kExists) return made;
  }
  return kUnwritable;
}

bool record_kept_back = false;  // a store met another copy's lock; its record waits in memory

// The store, and the announcement when the file holds the record now, whole.
void Store() {
  const Outcome outcome = WriteRecord();
  if (outcome == kBusy) {
    static bool flush_at_exit = false;
    if (!flush_at_exit) flush_at_exit = std::atexit(FlushRecord) == 0;
  }
  record_kept_back = outcome == kBusy;
  std::int32_t stored = 0;
  if (record_written && outcome == kWritten && ReadStored(record_path, &stored) &&
      stored == game.run.user_record) {
    record_written();
  }
}

}  // namespace

bool ParseRecord(const unsigned char* bytes, size_t size, std::int32_t* record) {
  // A file shorter than 4 bytes holds no record; bytes after the first 4 are not looked at.
  if (size < 4) return false;
  *record = GetLE32Signed(bytes);
  return true;
}

void ReadRecord() {
  ClearLeftovers(RecordTarget());
  game.run.user_record = 0;
  std::int32_t record = 0;
  if (ReadStored(record_path, &record)) game.run.user_record = record;
}

void StoreRecord() {
  game.run.user_record = game.user_score;
  Store();
}

void FlushRecord() {
  if (!record_kept_back) return;
  lock_wait = kExitLockWait;
  Store();
  lock_wait = kFrameLockWait;
}
