// The record file "dat.bin": parsed from its bytes, read at start-up, written over as it rises.
#include "game/record_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/little_endian.h"
#include "assets/load_report.h"
#include "game/world.h"
#include "sys/sys.h"

namespace {
// "dat.bin" in the player's folder: the current folder on the desktop, where the launcher runs the
// game; the browser's and Windows' folders of their own.
const std::string default_record_path = std::string(SysPlayerFolder()) + "dat.bin";
}  // namespace

const char* record_path = default_record_path.c_str();
void (*record_written)() = nullptr;

namespace {

// The record a file holds: true and *record when it can be read and has at least 4 bytes; why it
// could not be opened in *why.
bool ReadStored(const char* path, std::int32_t* record, SysFailure* why = nullptr) {
  SysFile file;
  if (!SysOpenRead(path, &file, why)) return false;
  unsigned char b[4];
  size_t got = 0;
  while (got < sizeof b) {
    const long long n = SysReadAt(file, static_cast<std::int64_t>(got), b + got, sizeof b - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  SysClose(&file);
  return ParseRecord(b, got, record);
}

// The file a write of the record lands in: "dat.bin", or the file its links lead to, so that a
// record its owner keeps elsewhere stays linked. A relative link counts from the link's folder.
std::string RecordTarget() {
  std::string path = record_path;
  for (int hops = 0; hops < 40; ++hops) {
    std::string target;
    if (!SysReadLink(path.c_str(), &target) || target.empty()) return path;
    const size_t slash = path.rfind('/');
    path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return path;  // a loop of links: opening it fails, as the plain open would
}

void RecordBytes(std::int32_t record, unsigned char b[4]) {
  PutLE32(b, static_cast<std::uint32_t>(record));
}

// How long a store may wait for another copy's lock: a frame must never freeze on it (a lock
// server that doesn't answer would hold a waiting lock for ever). Exit can afford a little more.
constexpr double kFrameLockWait = 0.001;
constexpr double kExitLockWait = 0.2;
double lock_wait = kFrameLockWait;

// The lock of an open file, tried again every 100 microseconds for at most lock_wait seconds;
// false when another copy holds it all that while. A file system that has no locks at all (some
// network and FUSE ones) gets the same write without the lock, rather than never the record:
// only two copies writing at the same moment could then lower it.
bool LockSoon(SysFile file) {
  const std::uint64_t until = SysMonotonicNanoseconds() + static_cast<std::uint64_t>(lock_wait * 1e9);
  for (;;) {
    const SysLockResult lock = SysTryLock(file);
    if (lock == kSysLocked || lock == kSysLockUnsupported) return true;
    if (lock != kSysLockBusy || SysMonotonicNanoseconds() >= until) return false;
    SysSleepMicroseconds(100);
  }
}

// Tells once a start that the record can't be kept, and why; the game plays on with the record in
// memory. Said at start-up when "dat.bin" is no plain file (a folder, a FIFO, a loop of links: no
// store could ever keep it), else at the first store that fails.
bool told_unkept = false;
void TellUnkept(SysFailure why) {
  if (told_unkept) return;
  told_unkept = true;
  const std::string text = std::string(SysFailureText(why)) + "; the best score is kept only until the game ends";
  ReportLoadFailure("record", record_path, text.c_str());
}

// The failures of a "dat.bin" that is there and will never hold a record.
bool NeverAFile(SysFailure why) {
  return why == kSysDirectory || why == kSysNotRegular || why == kSysLinkLoop;
}

// What a write of the record came to.
enum Outcome {
  kWritten,   // the file holds the record, or a higher one that was taken in
  kUnwritable,  // the player may not write it: the record lives on in memory
  kBusy,      // another copy held the lock: to be written later
};

// Writes user_record over the start of the open record file, unless the file already holds as
// much or more: another copy of the game in the same folder may have written a higher record,
// which then stands and is taken in. The file's lock makes the look and the write one step
// against such a copy; it is held only for these few calls.
//
// The 4 bytes are written in place, in one write at offset 0, without waiting for the disk: a
// kill leaves the old or the new record (a write this small is copied whole or not at all), the
// kernel writes the page to disk on its own within seconds, and 4 bytes inside one disk sector
// reach it whole. A write in place also keeps the file's links, owner and permission bits. No
// frame waits on the disk: replacing the file by a rename instead waits for the file system's
// journal, often for milliseconds.
Outcome WriteOver(SysFile file, const std::string& target, SysFailure* why) {
  if (!LockSoon(file)) return kBusy;
  std::int32_t stored = 0;
  if (ReadStored(target.c_str(), &stored) && stored >= game.run.user_record) {
    game.run.user_record = stored;
    return kWritten;
  }
  unsigned char b[4];
  RecordBytes(game.run.user_record, b);
  if (!SysWriteAt(file, 0, b, sizeof b, why)) return kUnwritable;
  // A longer file (not one this game wrote) is cut to the record's 4 bytes after the write, so
  // a kill between the two still leaves the new record at its start.
  SysFileInfo info;
  if (SysInfoOfFile(file, &info) && info.size > 4) SysTruncate(file, 4);
  return kWritten;
}

// The write of StoreRecord, without the announcement; why it could not be written in *why.
Outcome WriteRecord(SysFailure* why) {
  const std::string target = RecordTarget();
  SysFileInfo info;
  *why = kSysOtherFailure;
  // A loop of links ends the walk on a link: the plain open would fail on it, so nothing is written.
  if (SysInfoOfLink(target.c_str(), &info) && info.kind == kSysLink) {
    *why = kSysLinkLoop;
    return kUnwritable;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The plain open for writing, without creating or truncating: a file its owner made
    // read-only, or a folder in its place, stays as it is and the record lives on in memory. A
    // FIFO or a device is never opened for it.
    SysFile file;
    if (SysOpenWrite(target.c_str(), &file, why)) {
      const Outcome outcome = WriteOver(file, target, why);
      SysClose(&file);  // closing releases the lock
      return outcome;
    }
    if (*why != kSysMissing) return kUnwritable;
    // Made whole where there is none, so that "dat.bin" never exists without its 4 bytes and a
    // file another copy made meanwhile is never replaced: that one is written over instead.
    unsigned char b[4];
    RecordBytes(game.run.user_record, b);
    if (SysCreateFile(target.c_str(), b, sizeof b, lock_wait, why)) return kWritten;
    if (*why == kSysBusy) return kBusy;
    if (*why != kSysExists) return kUnwritable;
  }
  return kUnwritable;
}

bool record_kept_back = false;  // a store met another copy's lock; its record waits in memory

// The store, and the announcement when the file holds the record now, whole.
void Store() {
  SysFailure why = kSysOk;
  const Outcome outcome = WriteRecord(&why);
  if (outcome == kUnwritable) TellUnkept(why);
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
  told_unkept = false;  // a new start
  SysClearLeftovers(RecordTarget().c_str());
  game.run.user_record = 0;
  std::int32_t record = 0;
  SysFailure why = kSysOk;
  if (ReadStored(record_path, &record, &why)) {
    game.run.user_record = record;
  } else if (NeverAFile(why)) {
    TellUnkept(why);
  }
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
  // Still held by another copy at the last chance: the record goes with the game, and is told.
  if (record_kept_back) TellUnkept(kSysBusy);
}
