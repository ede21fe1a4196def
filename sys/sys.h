// What the game asks of the operating system, in one small set of free functions: files opened, read, mapped and locked, small files stored whole, the player's and the data folders, a clock.
#pragma once

// Every call the layers above make of the system goes through here; sys/posix.cpp answers them on
// Linux and in the browser (whose file system is POSIX's), with the folders in
// sys/folders_desktop.cpp or sys/folders_browser.cpp, and a Windows file answers them all there.
// Nothing here names a system type: a file is the opaque SysFile, sizes and offsets are 64-bit.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Why a call on a file failed, in words a player can act on (SysFailureText).
enum SysFailure {
  kSysOk,
  kSysMissing,         // no such file (or folder on its way)
  kSysReadOnlyFile,    // the file may not be written
  kSysReadOnlyFolder,  // the folder may not be written: no file can be made or replaced there
  kSysReadOnlyMount,   // the whole file system is mounted read-only
  kSysDiskFull,        // no room left (or the player's quota spent)
  kSysDirectory,       // a folder stands where the file should be
  kSysLinkLoop,        // its links lead round in a loop (or too far)
  kSysNotRegular,      // a FIFO, a device or a socket: never opened for the game's data
  kSysNoLocks,         // the file system does not lock files
  kSysBusy,            // another process holds the lock
  kSysExists,          // (making a file) another process made it meanwhile
  kSysOtherFailure,    // anything else the system said
};
// The failure as a few words ("its folder is read-only", "the disk is full"); never null.
const char* SysFailureText(SysFailure failure);

// An open file. Opaque above this layer: a descriptor on POSIX, a handle on Windows.
struct SysFile {
  std::intptr_t handle = -1;
};
bool SysIsOpen(SysFile file);

// What a file is.
enum SysFileKind { kSysRegular, kSysFolder, kSysLink, kSysOtherKind };
// A file as the system describes it: which file it is, its size and when it last changed.
struct SysFileInfo {
  SysFileKind kind = kSysOtherKind;
  std::uint64_t device = 0, inode = 0;  // together name the file (the volume and file index on Windows)
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;  // nanoseconds since the epoch
};
// The file at `path`, its links followed; false when there is none or it can't be looked at.
bool SysInfoOfPath(const char* path, SysFileInfo* info);
// The file at `path` itself, a link not followed (kind kSysLink); false as above.
bool SysInfoOfLink(const char* path, SysFileInfo* info);
// An open file, as it is now.
bool SysInfoOfFile(SysFile file, SysFileInfo* info);
// The file of a stdio stream (what assets/ reads a whole file through).
bool SysInfoOfStream(std::FILE* stream, SysFileInfo* info);
// Where the link at `path` leads, as written in it: true when `path` is a link at all.
bool SysReadLink(const char* path, std::string* target);

// Opens a regular file for reading, in binary, without waiting: a FIFO, device or folder of that
// name is refused at once (kSysNotRegular, kSysDirectory) and never read.
bool SysOpenRead(const char* path, SysFile* file, SysFailure* why);
// Opens a regular file as a binary stdio stream for reading, without waiting, as SysOpenRead does:
// nullptr when it can't, with `why` (when given) saying why in a few words: the system's own
// (strerror's) for a file that is missing or may not be read, SysFailureText's for a FIFO, a
// device or a folder, which are never opened.
std::FILE* SysOpenStream(const char* path, std::string* why);
// Opens an existing regular file for writing in place, in binary, without making, cutting or
// waiting for it; refused as above when it is not a regular file.
bool SysOpenWrite(const char* path, SysFile* file, SysFailure* why);
// Closes the file (releasing its lock); the handle becomes closed. A closed file is left alone.
void SysClose(SysFile* file);
// Reads up to `size` bytes from `offset`; the count read, or -1 on an error.
long long SysReadAt(SysFile file, std::int64_t offset, void* bytes, std::size_t size);
// Writes `size` bytes at `offset` in one call; false unless all of them were written.
bool SysWriteAt(SysFile file, std::int64_t offset, const void* bytes, std::size_t size, SysFailure* why);
// Cuts the file to `size` bytes.
bool SysTruncate(SysFile file, std::int64_t size);

// What trying the lock of an open file came to.
enum SysLockResult { kSysLocked, kSysLockBusy, kSysLockUnsupported, kSysLockFailed };
// Tries once, without waiting, for the exclusive lock of an open file, the one every copy of the
// game takes on its record. Advisory: it never keeps anyone else from reading or writing the file
// (on Windows, whose locks are mandatory, a byte past any end a file reaches is locked).
// kSysLockUnsupported where the file system has no locks (a network or FUSE file system, say).
SysLockResult SysTryLock(SysFile file);

// A part of a file mapped read-only into memory.
struct SysMapping {
  const unsigned char* bytes = nullptr;  // the first byte asked for; nullptr: nothing mapped
  std::size_t size = 0;                  // how many were asked for
  void* base = nullptr;                  // the mapping itself, from a page's start
  std::size_t base_size = 0;
};
// Maps `size` bytes from `offset` of an open file (they must lie inside it); the file may be
// closed afterwards. False, with nothing mapped, when the system refuses.
bool SysMap(SysFile file, std::uint64_t offset, std::size_t size, SysMapping* mapping);
// Unmaps it; an empty mapping is left alone.
void SysUnmap(SysMapping* mapping);
// Gives back the memory of the pages that hold [at, at + size) of a mapping: they read again from
// the file if touched. A pointer outside the mapping is left alone.
void SysReleasePages(const SysMapping& mapping, const unsigned char* at, std::size_t size);

// Stores `size` bytes as the whole of the file at `path`, replacing what was there in one step:
// they go to a file of the store's own beside it (".<name>.tarrowby-<pid>.tmp", a name no player
// chooses), reach the disk, and that file is renamed over `path`; the folder is then synced, so
// that after a crash the path holds the old bytes or the new, whole. A link at `path` is replaced,
// not followed. False, and why, when it could not be stored; the old file is then as it was.
// With kSysStoreNoWait the store does not wait for the disk (neither the file's bytes nor the
// folder's rename are synced): a kill still leaves the old bytes or the new, and the system writes
// them within seconds; only a crash of the whole machine in those seconds may lose the new bytes,
// or leave an empty file where the file system does not order them (ext4, by default, does). For
// a store a frame makes, which must not wait milliseconds on the disk's journal.
enum SysStoreWait { kSysStoreWaitsForDisk, kSysStoreNoWait };
bool SysStoreFile(const char* path, const void* bytes, std::size_t size, SysFailure* why,
                  SysStoreWait wait = kSysStoreWaitsForDisk);
// Makes the file at `path`, which must not exist yet, holding `size` bytes: it is never seen
// partly written, and a file another process made there meanwhile is never replaced (false with
// kSysExists then). Made without waiting for the disk (no frame waits on it): a crash at the
// wrong moment may leave it empty, never partly written.
// Where the file system can do neither unnamed files nor hard links, the folder's lock is waited for
// for at most `lock_wait_seconds`; kSysBusy when another process held it all that while.
bool SysCreateFile(const char* path, const void* bytes, std::size_t size, double lock_wait_seconds,
                   SysFailure* why);
// Removes what stores killed while they wrote left beside `path`: the store's own files of that
// name whose writer is gone. No other name is ever touched.
void SysClearLeftovers(const char* path);
// The name SysStoreFile and SysCreateFile give their file for `path` while the process `pid` writes
// it, in the same folder (tests and the Windows file make it the same way).
std::string SysTemporaryName(const char* path, long pid);

// The steps of SysCreateFile on POSIX, for the test seam below. The file is written in an unnamed
// file and linked in; where the file system has no unnamed files, or won't link them, in the
// store's own named file, linked in, or on a file system without hard links renamed in while the
// folder's lock is held, and only where no other process made the file meanwhile.
enum SysCreateStep {
  kSysOpenUnnamed,  // can fail: no unnamed files there
  kSysWriteUnnamed,
  kSysLinkUnnamed,  // can fail: they can't be linked in
  kSysOpenNamed,
  kSysWriteNamed,
  kSysLinkNamed,    // can fail: no hard links there
  kSysLockFolder,
  kSysRenameNamed,
  kSysRemoveNamed,
};
// Test seam: called before each step of SysCreateFile; false makes a step that can fail fail as it
// would on a file system without what it needs. nullptr (the game's) for none.
extern bool (*sys_create_step_hook)(SysCreateStep step);
// Test seam: called before every SysTryLock; false makes the file system refuse locks, as some
// network and FUSE file systems do. nullptr (the game's) for none.
extern bool (*sys_lock_hook)();

// This process's id, as SysTemporaryName takes it.
long SysProcessId();

// The folder the player's own files are kept in (the record, a saved game), ending in its
// separator, or "" for the current folder (the desktop's launcher runs the game in the player's
// folder; the browser keeps them in a folder mirrored into its store). Never null.
const char* SysPlayerFolder();
// The folder the game's data files are read from, the same way; "" for the current folder.
const char* SysDataFolder();
// Where the folder part of `path` ends: the position of its last separator ('/', and on Windows
// '\\' too), or std::string::npos for a bare name.
std::size_t SysLastSeparator(const std::string& path);

// The current folder's full path; false when it can't be told (removed, or too long).
bool SysCurrentFolder(std::string* folder);

// Nanoseconds from the system's monotonic clock: never goes back, starts anywhere.
std::uint64_t SysMonotonicNanoseconds();
// Sleeps for about `microseconds` (at least that long, as the system's timer allows).
void SysSleepMicroseconds(long microseconds);
