// The saved game's file: its place beside the record, stored through the platform's one atomic store, read at start-up.
#include "game/save_file.h"

#include <cstdio>
#include <vector>

#include "assets/load_report.h"
#include "game/record_file.h"
#include "game/save_format.h"
#include "game/world.h"
#include "sys/sys.h"

namespace {

const char kSaveName[] = "game.bin";
const char kRefusedSuffix[] = ".bad";

// Puts a refused save out of the game's way and says why, once.
void SetAside(const std::string& path, const std::string& why) {
  const std::string aside = RefusedSavePath();
  std::string line = why;
  // The last refused save makes way for this one (a rename onto a file fails on Windows).
  std::remove(aside.c_str());
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    line += "; set aside as " + aside + ", a new game starts";
  } else {
    line += "; a new game starts (it could not be set aside)";
  }
  ReportLoadFailure("saved game", path.c_str(), line.c_str());
}

}  // namespace

SmallFileRead ReadSmallFile(const std::string& path, std::size_t limit, std::vector<unsigned char>* bytes) {
  SmallFileRead result;
  SysFile file;
  SysFailure failure = kSysOk;
  if (!SysOpenRead(path.c_str(), &file, &failure)) {
    result.missing = failure == kSysMissing;
    result.why = SysFailureText(failure);
    return result;
  }
  SysFileInfo info;
  if (!SysInfoOfFile(file, &info)) {
    result.why = SysFailureText(kSysOtherFailure);
  } else if (info.size < 0 || static_cast<std::uint64_t>(info.size) > limit) {
    result.why = "it is " + std::to_string(info.size) + " bytes, longer than any of its kind";
  } else {
    bytes->resize(static_cast<std::size_t>(info.size));
    std::size_t got = 0;
    while (got < bytes->size()) {
      const long long n = SysReadAt(file, static_cast<std::int64_t>(got), bytes->data() + got, bytes->size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes->resize(got);  // a file cut short while read is read as it was
    result.ok = true;
  }
  SysClose(&file);
  return result;
}

std::string PathBesideRecord(const char* name) {
  const std::string record = record_path;
  const std::size_t slash = SysLastSeparator(record);
  return slash == std::string::npos ? std::string(name) : record.substr(0, slash + 1) + name;
}

std::string SavePath() { return PathBesideRecord(kSaveName); }

std::string RefusedSavePath() { return SavePath() + kRefusedSuffix; }

bool SaveGame(SysStoreWait wait) {
  if (game.game_over) {
    RemoveSave();
    return true;
  }
  const std::vector<unsigned char> bytes = WriteSave(game);
  SysFailure why = kSysOk;
  if (!SysStoreFile(SavePath().c_str(), bytes.data(), bytes.size(), &why, wait)) return false;
  if (record_written) record_written();
  return true;
}

void RemoveSave() {
  if (std::remove(SavePath().c_str()) == 0 && record_written) record_written();
}

bool ResumeSavedGame() {
  const std::string path = SavePath();
  SysClearLeftovers(path.c_str());
  std::vector<unsigned char> bytes;
  const SmallFileRead read = ReadSmallFile(path, kSaveMaxBytes, &bytes);
  if (!read.ok) {
    if (!read.missing) SetAside(path, "can't be read: " + read.why);
    return false;
  }
  std::string why;
  if (!ReadSave(bytes.data(), bytes.size(), &game, &why)) {
    SetAside(path, why);
    return false;
  }
  return true;
}
