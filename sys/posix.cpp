// The system calls of sys.h on POSIX: Linux, and the browser, whose file system answers the same calls.
#include "sys/sys.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

bool (*sys_create_step_hook)(SysCreateStep step) = nullptr;
bool (*sys_lock_hook)() = nullptr;

namespace {

// What errno says, as one of our failures. `making` tells a refusal to make a file in a folder
// (the folder is read-only) from a refusal to write the file itself.
SysFailure FailureOf(int error, bool making) {
  switch (error) {
    case 0: return kSysOk;
    case ENOENT: return kSysMissing;
    case EACCES:
    case EPERM: return making ? kSysReadOnlyFolder : kSysReadOnlyFile;
    case EROFS: return kSysReadOnlyMount;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kSysDiskFull;
    case EISDIR: return kSysDirectory;
    case ELOOP: return kSysLinkLoop;
    case ENXIO:  // a FIFO without a reader, opened for writing without waiting
    case ENODEV: return kSysNotRegular;
    case EEXIST: return kSysExists;
    default: return kSysOtherFailure;
  }
}

void Tell(SysFailure* why, SysFailure failure) {
  if (why) *why = failure;
}

int Fd(SysFile file) { return static_cast<int>(file.handle); }

SysFileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return kSysRegular;
  if (S_ISDIR(mode)) return kSysFolder;
  if (S_ISLNK(mode)) return kSysLink;
  return kSysOtherKind;
}

void Describe(const struct stat& st, SysFileInfo* info) {
  info->kind = KindOf(st.st_mode);
  info->device = static_cast<std::uint64_t>(st.st_dev);
  info->inode = static_cast<std::uint64_t>(st.st_ino);
  info->size = static_cast<std::int64_t>(st.st_size);
  info->modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The failure of a file that is there but is no regular file.
SysFailure NotAFile(mode_t mode) { return S_ISDIR(mode) ? kSysDirectory : kSysNotRegular; }

// Opens a regular file without waiting. A FIFO is refused before it is opened (an open of one waits
// for the other end for ever), and again on the open descriptor, where a FIFO put in its place
// meanwhile opens at once thanks to O_NONBLOCK and is then seen for what it is.
bool OpenRegular(const char* path, int flags, SysFile* file, SysFailure* why) {
  *file = SysFile();
  struct stat st;
  if (stat(path, &st) != 0) {
    Tell(why, FailureOf(errno, false));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    Tell(why, NotAFile(st.st_mode));
    return false;
  }
  const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    Tell(why, FailureOf(errno, false));
    return false;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Tell(why, NotAFile(st.st_mode));
    close(fd);
    return false;
  }
  file->handle = fd;
  Tell(why, kSysOk);
  return true;
}

bool Step(SysCreateStep step) { return !sys_create_step_hook || sys_create_step_hook(step); }

std::size_t PageSize() {
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;  // a write that makes no progress would loop for ever
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The folder part of a path, with its slash ("" for a bare name), and the name after it.
std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string NamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string FolderToOpen(const std::string& path) {
  const std::string folder = FolderPart(path);
  return folder.empty() ? std::string(".") : folder;
}

// The store's own names for `path` are ".<name>.tarrowby-" <pid> ".tmp".
const char kTempInfix[] = ".tarrowby-";
const char kTempSuffix[] = ".tmp";

// The lock of an open folder or file, tried again every 100 microseconds for at most `wait`
// seconds.
SysLockResult LockWithin(SysFile file, double wait) {
  const std::uint64_t until = SysMonotonicNanoseconds() + static_cast<std::uint64_t>(wait * 1e9);
  for (;;) {
    const SysLockResult lock = SysTryLock(file);
    if (lock != kSysLockBusy || SysMonotonicNanoseconds() >= until) return lock;
    SysSleepMicroseconds(100);
  }
}

// Writes the bytes whole into a new file open as fd; false when the write failed.
bool Fill(int fd, const void* bytes, std::size_t size, SysFailure* why) {
  if (WriteAll(fd, static_cast<const unsigned char*>(bytes), size)) return true;
  Tell(why, errno == 0 ? kSysOtherFailure : FailureOf(errno, true));
  return false;
}

#ifdef O_TMPFILE
// Makes the file from an unnamed file in its folder, linked in once it is whole: a kill at any
// point leaves nothing behind. False with kSysOtherFailure (and nothing made) when this file
// system can't do it; kSysExists when another process made the file meanwhile.
bool CreateUnnamed(const std::string& path, const void* bytes, std::size_t size, SysFailure* why) {
  Tell(why, kSysOtherFailure);
  if (!Step(kSysOpenUnnamed)) return false;
  const int fd = open(FolderToOpen(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);  // less the umask
  if (fd < 0) return false;
  bool made = false;
  if (Step(kSysWriteUnnamed) && Fill(fd, bytes, size, why) && Step(kSysLinkUnnamed)) {
    // Linking the descriptor itself needs a privilege; its name under /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      made = true;
      Tell(why, kSysOk);
    } else if (errno == EEXIST) {
      Tell(why, kSysExists);
    }
  }
  close(fd);
  return made;
}
#endif

// The fallback: the store's own named file, linked in, or renamed in where there are no hard
// links. The rename would replace a file another process made a moment before, so it is made only
// while the folder's lock is held, and only when there is still no file; every maker takes that
// lock. Where the folder can't be locked at all the rename is made without it, rather than never.
bool CreateNamed(const std::string& path, const void* bytes, std::size_t size, double lock_wait,
                 SysFailure* why) {
  SysClearLeftovers(path.c_str());
  const std::string temp = SysTemporaryName(path.c_str(), SysProcessId());
  if (!Step(kSysOpenNamed)) {
    Tell(why, kSysOtherFailure);
    return false;
  }
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);  // less the umask
  if (fd < 0) {
    Tell(why, FailureOf(errno, true));  // a folder the player can't write
    return false;
  }
  const bool written = Step(kSysWriteNamed) && Fill(fd, bytes, size, why);
  const bool closed = close(fd) == 0;
  bool made = false;
  if (written && !closed) Tell(why, FailureOf(errno, true));
  if (written && closed) {
    int link_error = EPERM;  // as where there are no hard links
    if (Step(kSysLinkNamed)) link_error = link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (link_error == 0) {
      made = true;
      Tell(why, kSysOk);
    } else if (link_error == EEXIST) {
      Tell(why, kSysExists);
    } else if (Step(kSysLockFolder)) {
      SysFile folder;
      folder.handle = open(FolderToOpen(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const SysLockResult lock = SysIsOpen(folder) ? LockWithin(folder, lock_wait) : kSysLockFailed;
      Tell(why, kSysBusy);
      if (lock == kSysLocked || lock == kSysLockUnsupported) {
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
          Tell(why, kSysExists);
        } else if (Step(kSysRenameNamed) && std::rename(temp.c_str(), path.c_str()) == 0) {
          made = true;
          Tell(why, kSysOk);
        } else {
          Tell(why, FailureOf(errno, true));
        }
      }
      SysClose(&folder);  // closing releases the lock
    }
  }
  if (Step(kSysRemoveNamed)) unlink(temp.c_str());  // gone already after a rename
  return made;
}

}  // namespace

bool SysIsOpen(SysFile file) { return file.handle >= 0; }

bool SysInfoOfPath(const char* path, SysFileInfo* info) {
  struct stat st;
  if (stat(path, &st) != 0) return false;
  Describe(st, info);
  return true;
}

bool SysInfoOfLink(const char* path, SysFileInfo* info) {
  struct stat st;
  if (lstat(path, &st) != 0) return false;
  Describe(st, info);
  return true;
}

bool SysInfoOfFile(SysFile file, SysFileInfo* info) {
  struct stat st;
  if (!SysIsOpen(file) || fstat(Fd(file), &st) != 0) return false;
  Describe(st, info);
  return true;
}

bool SysInfoOfStream(std::FILE* stream, SysFileInfo* info) {
  struct stat st;
  if (!stream || fstat(fileno(stream), &st) != 0) return false;
  Describe(st, info);
  return true;
}

bool SysReadLink(const char* path, std::string* target) {
  struct stat st;
  if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  char text[PATH_MAX];
  const ssize_t n = readlink(path, text, sizeof text - 1);
  if (n <= 0) return false;
  target->assign(text, static_cast<std::size_t>(n));
  return true;
}

bool SysOpenRead(const char* path, SysFile* file, SysFailure* why) {
  return OpenRegular(path, O_RDONLY, file, why);
}

bool SysOpenWrite(const char* path, SysFile* file, SysFailure* why) {
  return OpenRegular(path, O_WRONLY, file, why);
}

std::FILE* SysOpenStream(const char* path, std::string* why) {
  SysFile file;
  SysFailure failure = kSysOk;
  std::FILE* stream = nullptr;
  if (path && OpenRegular(path, O_RDONLY, &file, &failure)) {
    stream = fdopen(Fd(file), "rb");
    if (!stream) SysClose(&file);
  }
  if (!stream && why) {
    const bool kind = failure == kSysNotRegular || failure == kSysDirectory;
    *why = kind ? SysFailureText(failure) : std::strerror(path ? errno : EINVAL);
  }
  return stream;
}

void SysClose(SysFile* file) {
  if (!SysIsOpen(*file)) return;
  close(Fd(*file));
  *file = SysFile();
}

long long SysReadAt(SysFile file, std::int64_t offset, void* bytes, std::size_t size) {
  for (;;) {
    const ssize_t n = pread(Fd(file), bytes, size, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool SysWriteAt(SysFile file, std::int64_t offset, const void* bytes, std::size_t size, SysFailure* why) {
  const ssize_t n = pwrite(Fd(file), bytes, size, static_cast<off_t>(offset));
  if (n == static_cast<ssize_t>(size)) {
    Tell(why, kSysOk);
    return true;
  }
  Tell(why, n < 0 ? FailureOf(errno, false) : kSysDiskFull);  // a short write: no room for the rest
  return false;
}

bool SysTruncate(SysFile file, std::int64_t size) {
  return ftruncate(Fd(file), static_cast<off_t>(size)) == 0;
}

SysLockResult SysTryLock(SysFile file) {
  if (sys_lock_hook && !sys_lock_hook()) return kSysLockUnsupported;
  if (flock(Fd(file), LOCK_EX | LOCK_NB) == 0) return kSysLocked;
  switch (errno) {
    case EWOULDBLOCK:
    case EINTR: return kSysLockBusy;
    case ENOLCK:
    case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
    case ENOTSUP:
#endif
    case ENOSYS:
    case EINVAL: return kSysLockUnsupported;
    default: return kSysLockFailed;
  }
}

bool SysMap(SysFile file, std::uint64_t offset, std::size_t size, SysMapping* mapping) {
  *mapping = SysMapping();
  const std::uint64_t from = offset / PageSize() * PageSize();
  const std::size_t length = static_cast<std::size_t>(offset - from) + size;
  void* map = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, Fd(file), static_cast<off_t>(from));
  if (map == MAP_FAILED) return false;
  mapping->base = map;
  mapping->base_size = length;
  mapping->bytes = static_cast<const unsigned char*>(map) + (offset - from);
  mapping->size = size;
  return true;
}

void SysUnmap(SysMapping* mapping) {
  if (mapping->base) munmap(mapping->base, mapping->base_size);
  *mapping = SysMapping();
}

void SysReleasePages(const SysMapping& mapping, const unsigned char* at, std::size_t size) {
  unsigned char* const base = static_cast<unsigned char*>(mapping.base);
  if (!base || at < base || at >= base + mapping.base_size) return;
  const std::size_t from = static_cast<std::size_t>(at - base) / PageSize() * PageSize();
  const std::size_t to = static_cast<std::size_t>(at - base) + size;
  madvise(base + from, to - from, MADV_DONTNEED);
}

std::string SysTemporaryName(const char* path, long pid) {
  return FolderPart(path) + "." + NamePart(path) + kTempInfix + std::to_string(pid) + kTempSuffix;
}

long SysProcessId() { return static_cast<long>(getpid()); }

bool SysStoreFile(const char* path, const void* bytes, std::size_t size, SysFailure* why,
                  SysStoreWait wait) {
  const bool sync = wait == kSysStoreWaitsForDisk;
  const std::string temp = SysTemporaryName(path, SysProcessId());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    Tell(why, FailureOf(errno, true));
    return false;
  }
  // The bytes reach the disk before the rename: renamed first, a crash could leave the new name
  // on an empty file.
  bool stored = Fill(fd, bytes, size, why);
  if (stored && sync && fsync(fd) != 0) {
    Tell(why, FailureOf(errno, true));
    stored = false;
  }
  if (close(fd) != 0 && stored) {
    Tell(why, FailureOf(errno, true));
    stored = false;
  }
  if (stored && std::rename(temp.c_str(), path) != 0) {
    Tell(why, FailureOf(errno, true));
    stored = false;
  }
  if (!stored) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself is the folder's to keep.
  const int folder = sync ? open(FolderToOpen(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  Tell(why, kSysOk);
  return true;
}

bool SysCreateFile(const char* path, const void* bytes, std::size_t size, double lock_wait_seconds,
                   SysFailure* why) {
#ifdef O_TMPFILE
  SysFailure unnamed = kSysOtherFailure;
  if (CreateUnnamed(path, bytes, size, &unnamed) || unnamed == kSysExists) {
    Tell(why, unnamed);
    return unnamed == kSysOk;
  }
#endif
  return CreateNamed(path, bytes, size, lock_wait_seconds, why);
}

void SysClearLeftovers(const char* path) {
  const std::string folder = FolderPart(path);
  const std::string prefix = "." + NamePart(path) + kTempInfix;
  const std::string suffix = kTempSuffix;
  DIR* dir = opendir(FolderToOpen(path).c_str());
  if (!dir) return;
  std::vector<std::string> dead;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    // Between them the writer's process id, and nothing else.
    const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (pid[0] < '1' || pid[0] > '9' || pid.size() > 9 ||
        pid.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    struct stat st;
    const std::string at = folder + name;
    if (kill(static_cast<pid_t>(std::atol(pid.c_str())), 0) != 0 && errno == ESRCH &&
        lstat(at.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      dead.push_back(at);
    }
  }
  closedir(dir);
  for (const std::string& at : dead) unlink(at.c_str());
}

bool SysCurrentFolder(std::string* folder) {
  char path[4096];
  if (!getcwd(path, sizeof path)) return false;
  *folder = path;
  return true;
}

std::uint64_t SysMonotonicNanoseconds() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

void SysSleepMicroseconds(long microseconds) {
  struct timespec t{microseconds / 1000000, (microseconds % 1000000) * 1000};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

std::size_t SysLastSeparator(const std::string& path) { return path.rfind('/'); }
