// The saved game's file: its place beside the record, the one atomic store, the start-up read.
#include "game/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/load_report.h"
#include "game/record_file.h"
#include "game/save_format.h"
#include "game/world.h"

namespace {

const char kSaveName[] = "game.bin";

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
const char kRefusedSuffix[] = ".bad";

}  // namespace

bool ReadSmallFile(const std::string& path, std::size_t limit, std::vector<unsigned char>* bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ok = false;
  }
  if (ok && st.st_size > static_cast<off_t>(limit)) {
    errno = EFBIG;
    ok = false;
  }
  if (ok) {
    bytes->resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes->size()) {
      const ssize_t n = read(fd, bytes->data() + got, bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes->resize(got);  // a file cut short while read is read as it was
  }
  const int saved = errno;
  close(fd);
  errno = saved;
  return ok;
}

namespace {

// Puts a refused save out of the game's way and says why, once.
void SetAside(const std::string& path, const std::string& why) {
  const std::string aside = RefusedSavePath();
  std::string line = why;
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    line += "; set aside as " + aside + ", a new game starts";
  } else {
    line += "; a new game starts (it could not be set aside: " + std::string(std::strerror(errno)) + ")";
  }
  ReportLoadFailure("saved game", path.c_str(), line.c_str());
}

}  // namespace

std::string PathBesideRecord(const char* name) {
  const std::string record = record_path;
  const std::size_t slash = record.rfind('/');
  return slash == std::string::npos ? std::string(name) : record.substr(0, slash + 1) + name;
}

std::string SavePath() { return PathBesideRecord(kSaveName); }

std::string RefusedSavePath() { return SavePath() + kRefusedSuffix; }

// The store's own file for `path` while process `pid` writes it: ".<name>.tarrowby-<pid>.tmp"
// beside it, a name no player chooses.
std::string StoreTemporaryName(const std::string& path, long pid) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + ".tarrowby-" + std::to_string(pid) + ".tmp";
}

bool StoreSmallFile(const char* path, const unsigned char* bytes, std::size_t size) {
  // Written whole under the store's own name in the same folder, then renamed over the file in
  // one step: a kill leaves the old file or the new one (and the store's file, cleared at the next
  // start once its writer is gone).
  const std::string temp = StoreTemporaryName(path, static_cast<long>(getpid()));
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);  // less the umask
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes, size);
  const bool closed = close(fd) == 0;
  if (written && closed && std::rename(temp.c_str(), path) == 0) return true;
  unlink(temp.c_str());
  return false;
}

void ClearStoreLeftovers(const char* path) {
  const std::string p = path;
  const std::size_t slash = p.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : p.substr(0, slash);
  const std::string prefix = StoreTemporaryName(p, 0);
  const std::string head = prefix.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string stem = head.substr(0, head.size() - std::string("0.tmp").size());
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> dead;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.compare(0, stem.size(), stem) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + stem.size(), &end, 10);
    if (pid > 0 && std::string(end) == ".tmp" && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      dead.push_back(folder + "/" + name);
    }
  }
  closedir(dir);
  for (const std::string& name : dead) unlink(name.c_str());
}

bool SaveGame() {
  if (game.game_over) {
    RemoveSave();
    return true;
  }
  const std::vector<unsigned char> bytes = WriteSave(game);
  if (!StoreSmallFile(SavePath().c_str(), bytes.data(), bytes.size())) return false;
  if (record_written) record_written();
  return true;
}

void RemoveSave() {
  if (unlink(SavePath().c_str()) == 0 && record_written) record_written();
}

bool ResumeSavedGame() {
  const std::string path = SavePath();
  ClearStoreLeftovers(path.c_str());
  std::vector<unsigned char> bytes;
  if (!ReadSmallFile(path, kSaveMaxBytes, &bytes)) {
    if (errno == ENOENT) return false;
    SetAside(path, std::string("can't be read: ") + std::strerror(errno));
    return false;
  }
  std::string why;
  if (!ReadSave(bytes.data(), bytes.size(), &game, &why)) {
    SetAside(path, why);
    return false;
  }
  return true;
}
