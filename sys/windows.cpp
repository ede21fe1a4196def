// The system calls of sys.h on Windows: wide-character paths from UTF-8, binary handles, the
// record's lock on a byte past any end, replacement by MoveFileEx, the folders of a Windows game.
#include "sys/sys.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

bool (*sys_create_step_hook)(SysCreateStep step) = nullptr;
bool (*sys_lock_hook)() = nullptr;

namespace {

void Tell(SysFailure* why, SysFailure failure) {
  if (why) *why = failure;
}

HANDLE Handle(SysFile file) { return reinterpret_cast<HANDLE>(file.handle); }

SysFile FileOf(HANDLE h) {
  SysFile file;
  file.handle = reinterpret_cast<std::intptr_t>(h);
  return file;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      &out[0], n);
  return out;
}

std::string Utf8(const wchar_t* wide, std::size_t length) {
  if (length == 0) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr,
                                    nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), &out[0], n, nullptr, nullptr);
  return out;
}

// What GetLastError says, as one of our failures. `making` tells a refusal to make a file in a
// folder (the folder is read-only) from a refusal to write the file itself.
SysFailure FailureOf(DWORD error, bool making) {
  switch (error) {
    case ERROR_SUCCESS: return kSysOk;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return kSysMissing;
    case ERROR_ACCESS_DENIED: return making ? kSysReadOnlyFolder : kSysReadOnlyFile;
    case ERROR_WRITE_PROTECT: return kSysReadOnlyMount;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kSysDiskFull;
    case ERROR_DIRECTORY: return kSysDirectory;
    case ERROR_CANT_RESOLVE_FILENAME: return kSysLinkLoop;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return kSysExists;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return kSysBusy;
    default: return kSysOtherFailure;
  }
}

bool Step(SysCreateStep step) { return !sys_create_step_hook || sys_create_step_hook(step); }

// FILETIME's 100-nanosecond ticks since 1601, as nanoseconds since 1970.
std::int64_t Nanoseconds(const FILETIME& t) {
  const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return (static_cast<std::int64_t>(ticks) - 116444736000000000ll) * 100;
}

bool Describe(HANDLE h, SysFileInfo* info) {
  BY_HANDLE_FILE_INFORMATION about;
  if (!GetFileInformationByHandle(h, &about)) return false;
  if (about.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    info->kind = kSysLink;
  } else if (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    info->kind = kSysFolder;
  } else {
    info->kind = GetFileType(h) == FILE_TYPE_DISK ? kSysRegular : kSysOtherKind;
  }
  info->device = about.dwVolumeSerialNumber;
  info->inode = (static_cast<std::uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow;
  info->size = static_cast<std::int64_t>((static_cast<std::uint64_t>(about.nFileSizeHigh) << 32) |
                                         about.nFileSizeLow);
  info->modified_ns = Nanoseconds(about.ftLastWriteTime);
  return true;
}

// Every other process may read, write, rename and delete a file the game holds open, as on
// POSIX: the record's replacement by MoveFileEx and a second copy of the game both need that.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool InfoOf(const char* path, DWORD flags, SysFileInfo* info) {
  const HANDLE h = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool known = Describe(h, info);
  CloseHandle(h);
  return known;
}

// Opens a regular file, binary as every handle is. A folder is refused before it is opened; a
// device or pipe that opened is seen for what it is on the handle and closed unread.
bool OpenRegular(const char* path, DWORD access, SysFile* file, SysFailure* why) {
  *file = SysFile();
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    Tell(why, FailureOf(GetLastError(), false));
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    Tell(why, kSysDirectory);
    return false;
  }
  const HANDLE h = CreateFileW(wide.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Tell(why, FailureOf(GetLastError(), false));
    return false;
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    Tell(why, kSysNotRegular);
    return false;
  }
  *file = FileOf(h);
  Tell(why, kSysOk);
  return true;
}

// The folder part of a path, with its separator ("" for a bare name), and the name after it.
std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }
std::string FolderPart(const std::string& path) {
  const std::size_t at = LastSeparator(path);
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}
std::string NamePart(const std::string& path) {
  const std::size_t at = LastSeparator(path);
  return at == std::string::npos ? path : path.substr(at + 1);
}

// The store's own names for `path` are ".<name>.tarrowby-" <pid> ".tmp", as on POSIX.
const char kTempInfix[] = ".tarrowby-";
const char kTempSuffix[] = ".tmp";

// Writes the bytes whole into a new file; false (and why) when the write failed.
bool Fill(HANDLE h, const void* bytes, std::size_t size, SysFailure* why) {
  const unsigned char* at = static_cast<const unsigned char*>(bytes);
  while (size > 0) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(h, at, chunk, &written, nullptr) || written == 0) {
      Tell(why, FailureOf(GetLastError(), true));
      return false;
    }
    at += written;
    size -= written;
  }
  return true;
}

// Makes the store's own file beside `path` holding the bytes, closed; `durable` waits for the disk.
bool WriteTemporary(const std::wstring& temp, const void* bytes, std::size_t size, bool durable,
                    SysFailure* why) {
  const HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Tell(why, FailureOf(GetLastError(), true));
    return false;
  }
  bool written = Fill(h, bytes, size, why);
  if (written && durable && !FlushFileBuffers(h)) {
    Tell(why, FailureOf(GetLastError(), true));
    written = false;
  }
  CloseHandle(h);
  if (!written) DeleteFileW(temp.c_str());
  return written;
}

// Whether the process of that id still runs (a writer of a leftover that may still finish).
bool ProcessRuns(DWORD pid) {
  const HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!p) return GetLastError() == ERROR_ACCESS_DENIED;  // there, and someone else's
  const bool runs = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  CloseHandle(p);
  return runs;
}

std::size_t Granularity() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwAllocationGranularity ? info.dwAllocationGranularity : 65536;
}

std::size_t PageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize ? info.dwPageSize : 4096;
}

}  // namespace

bool SysIsOpen(SysFile file) {
  return file.handle != -1 && file.handle != 0;
}

bool SysInfoOfPath(const char* path, SysFileInfo* info) { return InfoOf(path, 0, info); }

bool SysInfoOfLink(const char* path, SysFileInfo* info) {
  return InfoOf(path, FILE_FLAG_OPEN_REPARSE_POINT, info);
}

bool SysInfoOfFile(SysFile file, SysFileInfo* info) { return Describe(Handle(file), info); }

bool SysInfoOfStream(std::FILE* stream, SysFileInfo* info) {
  const intptr_t h = _get_osfhandle(_fileno(stream));
  return h != -1 && Describe(reinterpret_cast<HANDLE>(h), info);
}

// Windows' links are reparse points the game never makes, and a player's would be followed by
// every open anyway: no path is told as a link to follow by hand.
bool SysReadLink(const char*, std::string*) { return false; }

bool SysOpenRead(const char* path, SysFile* file, SysFailure* why) {
  return OpenRegular(path, GENERIC_READ, file, why);
}

std::FILE* SysOpenStream(const char* path, std::string* why) {
  SysFile file;
  SysFailure failure = kSysOk;
  std::FILE* stream = nullptr;
  if (path && OpenRegular(path, GENERIC_READ, &file, &failure)) {
    // The handle becomes a C runtime descriptor, and that a stream, both binary; the stream owns
    // them from then on and closes the handle with itself.
    const int fd = _open_osfhandle(file.handle, _O_RDONLY | _O_BINARY);
    stream = fd >= 0 ? _fdopen(fd, "rb") : nullptr;
    if (!stream && fd >= 0) {
      _close(fd);
    } else if (fd < 0) {
      SysClose(&file);
    }
    if (!stream) failure = kSysOtherFailure;
  }
  if (!stream && why) {
    // In the C library's words where it has some, as on POSIX.
    switch (failure) {
      case kSysOk: *why = std::strerror(EINVAL); break;  // no path at all
      case kSysMissing: *why = std::strerror(ENOENT); break;
      case kSysReadOnlyFile:
      case kSysReadOnlyFolder: *why = std::strerror(EACCES); break;
      default: *why = SysFailureText(failure); break;
    }
  }
  return stream;
}

bool SysOpenWrite(const char* path, SysFile* file, SysFailure* why) {
  return OpenRegular(path, GENERIC_READ | GENERIC_WRITE, file, why);
}

void SysClose(SysFile* file) {
  if (!SysIsOpen(*file)) return;
  CloseHandle(Handle(*file));
  *file = SysFile();
}

long long SysReadAt(SysFile file, std::int64_t offset, void* bytes, std::size_t size) {
  unsigned char* at = static_cast<unsigned char*>(bytes);
  long long total = 0;
  while (size > 0) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset + total));
    where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset + total) >> 32);
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(Handle(file), at, chunk, &got, &where)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return total > 0 ? total : -1;
    }
    if (got == 0) break;
    at += got;
    total += got;
    size -= got;
  }
  return total;
}

bool SysWriteAt(SysFile file, std::int64_t offset, const void* bytes, std::size_t size, SysFailure* why) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
  where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  DWORD written = 0;
  if (size > 0x40000000u) {
    Tell(why, kSysOtherFailure);
    return false;
  }
  if (!WriteFile(Handle(file), bytes, static_cast<DWORD>(size), &written, &where)) {
    Tell(why, FailureOf(GetLastError(), false));
    return false;
  }
  if (written != size) {
    Tell(why, kSysDiskFull);  // a short write: no room for the rest
    return false;
  }
  Tell(why, kSysOk);
  return true;
}

bool SysTruncate(SysFile file, std::int64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  return SetFileInformationByHandle(Handle(file), FileEndOfFileInfo, &end, sizeof end) != 0;
}

SysLockResult SysTryLock(SysFile file) {
  if (sys_lock_hook && !sys_lock_hook()) return kSysLockUnsupported;
  // Windows' locks are mandatory: a locked byte can't be read or written by anyone else. The
  // lock is therefore taken on one byte far past any end a file reaches, which no read or write
  // ever touches, and so keeps out only the other copies that ask for the same lock.
  OVERLAPPED where{};
  where.Offset = 0xFFFFFFF0u;
  where.OffsetHigh = 0x7FFFFFFFu;
  if (LockFileEx(Handle(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
    return kSysLocked;
  }
  switch (GetLastError()) {
    case ERROR_LOCK_VIOLATION:
    case ERROR_IO_PENDING: return kSysLockBusy;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED: return kSysLockUnsupported;
    default: return kSysLockFailed;
  }
}

bool SysMap(SysFile file, std::uint64_t offset, std::size_t size, SysMapping* mapping) {
  *mapping = SysMapping();
  if (size == 0) return false;
  const HANDLE section = CreateFileMappingW(Handle(file), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!section) return false;
  // A view starts at a multiple of the allocation granularity (64 KB), not of the page.
  const std::uint64_t from = offset / Granularity() * Granularity();
  const std::size_t length = static_cast<std::size_t>(offset - from) + size;
  void* view = MapViewOfFile(section, FILE_MAP_READ, static_cast<DWORD>(from >> 32),
                             static_cast<DWORD>(from), length);
  CloseHandle(section);  // the view keeps the section alive
  if (!view) return false;
  mapping->base = view;
  mapping->base_size = length;
  mapping->bytes = static_cast<const unsigned char*>(view) + (offset - from);
  mapping->size = size;
  return true;
}

void SysUnmap(SysMapping* mapping) {
  if (mapping->base) UnmapViewOfFile(mapping->base);
  *mapping = SysMapping();
}

void SysReleasePages(const SysMapping& mapping, const unsigned char* at, std::size_t size) {
  unsigned char* const base = static_cast<unsigned char*>(mapping.base);
  if (!base || at < base || at >= base + mapping.base_size) return;
  const std::size_t from = static_cast<std::size_t>(at - base) / PageSize() * PageSize();
  std::size_t to = static_cast<std::size_t>(at - base) + size;
  if (to > mapping.base_size) to = mapping.base_size;
  // Unlocking pages that were never locked takes them out of the process's working set: a file's
  // pages are then read again from the file if touched, as madvise's DONTNEED does on POSIX.
  VirtualUnlock(base + from, to - from);
}

std::string SysTemporaryName(const char* path, long pid) {
  return FolderPart(path) + "." + NamePart(path) + kTempInfix + std::to_string(pid) + kTempSuffix;
}

long SysProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool SysStoreFile(const char* path, const void* bytes, std::size_t size, SysFailure* why,
                  SysStoreWait wait) {
  const std::wstring temp = Wide(SysTemporaryName(path, SysProcessId()));
  // Waiting for the disk, the bytes reach it before the replacement, and the replacement is
  // written through: after a crash the path holds the old bytes or the new, whole. Without the
  // wait a killed process still leaves one or the other; only a crash may lose the new bytes.
  const bool durable = wait == kSysStoreWaitsForDisk;
  if (!WriteTemporary(temp, bytes, size, durable, why)) return false;
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  if (!MoveFileExW(temp.c_str(), Wide(path).c_str(), flags)) {
    Tell(why, FailureOf(GetLastError(), true));
    DeleteFileW(temp.c_str());
    return false;
  }
  Tell(why, kSysOk);
  return true;
}

bool SysCreateFile(const char* path, const void* bytes, std::size_t size, double, SysFailure* why) {
  // Written whole under the store's own name, then moved in without replacing: the move fails
  // when another process made the file meanwhile, so no lock is needed for it.
  SysClearLeftovers(path);
  if (!Step(kSysOpenNamed)) {
    Tell(why, kSysOtherFailure);
    return false;
  }
  const std::wstring temp = Wide(SysTemporaryName(path, SysProcessId()));
  if (!Step(kSysWriteNamed) || !WriteTemporary(temp, bytes, size, false, why)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  bool made = false;
  if (Step(kSysRenameNamed)) {
    if (MoveFileExW(temp.c_str(), Wide(path).c_str(), 0)) {
      made = true;
      Tell(why, kSysOk);
    } else {
      Tell(why, FailureOf(GetLastError(), true));
    }
  }
  if (!made) DeleteFileW(temp.c_str());
  return made;
}

void SysClearLeftovers(const char* path) {
  const std::string folder = FolderPart(path);
  const std::string prefix = "." + NamePart(path) + kTempInfix;
  const std::string suffix = kTempSuffix;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Wide(folder + prefix + "*" + suffix).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> dead;
  do {
    const std::string name = Utf8(found.cFileName, wcslen(found.cFileName));
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
      continue;
    }
    // Between them the writer's process id, and nothing else.
    const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (pid[0] < '1' || pid[0] > '9' || pid.size() > 9 ||
        pid.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    if (!ProcessRuns(static_cast<DWORD>(std::stoul(pid)))) dead.push_back(folder + name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::string& at : dead) DeleteFileW(Wide(at).c_str());
}

std::size_t SysLastSeparator(const std::string& path) { return LastSeparator(path); }

const char* SysPlayerFolder() {
  // %APPDATA%\Tarrowby\, made at the first call; "" (the current folder) when Windows gives none.
  static const std::string folder = [] {
    PWSTR roaming = nullptr;
    std::wstring wide;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming))) {
      wide = std::wstring(roaming) + L"\\Tarrowby";
    }
    CoTaskMemFree(roaming);
    if (wide.empty() ||
        (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)) {
      return std::string();
    }
    return Utf8(wide.c_str(), wide.size()) + "\\";
  }();
  return folder.c_str();
}

const char* SysDataFolder() {
  // The folder the executable stands in, wherever the game was started from.
  static const std::string folder = [] {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
      const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (n == 0) return std::string();
      if (n < path.size()) {
        const std::string full = Utf8(path.data(), n);
        return FolderPart(full);
      }
      if (path.size() >= 32768) return std::string();  // no Windows path is longer
      path.resize(path.size() * 2);
    }
  }();
  return folder.c_str();
}

bool SysCurrentFolder(std::string* folder) {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return false;
  std::vector<wchar_t> path(n);
  const DWORD got = GetCurrentDirectoryW(n, path.data());
  if (got == 0 || got >= n) return false;
  *folder = Utf8(path.data(), got);
  return true;
}

std::uint64_t SysMonotonicNanoseconds() {
  static const std::uint64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<std::uint64_t>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const std::uint64_t ticks = static_cast<std::uint64_t>(now.QuadPart);
  // In two parts, so that the product can't overflow in a long run.
  return ticks / frequency * 1000000000u + ticks % frequency * 1000000000u / frequency;
}

void SysSleepMicroseconds(long microseconds) {
  // Sleep counts in the system timer's ticks (up to 15.6 ms): a wait shorter than a couple of
  // milliseconds, such as the lock's tenth of one, gives the processor away until it has passed.
  const std::uint64_t until = SysMonotonicNanoseconds() + static_cast<std::uint64_t>(microseconds) * 1000u;
  if (microseconds >= 2000) Sleep(static_cast<DWORD>(microseconds / 1000));
  while (SysMonotonicNanoseconds() < until) SwitchToThread();
}
