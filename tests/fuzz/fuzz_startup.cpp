// Fuzzes a whole start-up: one input becomes a folder of the game's files, read by the game's own start-up, files and all.
//
// Input: a list of files, each a name byte (an index into kFiles, modulo their count), a 3-byte
// little-endian length and that many bytes (cut short at the input's end); a file named twice
// holds its later bytes, a file not named is missing. The folder is then read by the loaders
// start-up calls, in its order: the pack (its pointers list, then the first pictures it lists
// through the mapping of its data file), the font, the effects, the record, the layouts, the
// sounds through the WAV file reader and the window's icon; then a record is stored. Of the
// effects, the layouts and the sounds, those given are read and the first missing one. Start-up's
// own table of a hundred pictures is left out: looking each up in a pack that mostly lacks them
// only slows the fuzzer. No GL context: GL's calls go nowhere, as every reader checks its file
// before GL would see it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/window_icon.h"
#include "assets/pack_database.h"
#include "assets/load_report.h"
#include "assets/textures.h"
#include "audio/sound_engine.h"
#include "audio/sound_table.h"
#include "audio/wav_reader.h"
#include "game/record_file.h"
#include "draw/text.h"
#include "fx/effect.h"
#include "game/world.h"
#include "gui/layout.h"

namespace {

const char* const kFiles[] = {
    "textures_pack.db", "textures_pack.pl", "font", "cursor.kfx", "point.kfx", "spawn.kfx",
    "menu.gui", "credits.gui", "help_0.gui", "skills.gui", "interface.gui", "icon", "dat.bin",
    "music.wav", "powerup.wav", "spawn_2.wav", "ding.wav", "spawn.wav", "swoosh.wav",
    "carrots.wav", "eagle.wav", "click.wav",
};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];
constexpr std::size_t kRecord = 12;
constexpr int kMostPictures = 4;
constexpr std::size_t kFirstLayout = 6;
constexpr std::size_t kLayoutCount = 5;
constexpr std::size_t kFirstSound = 13;

// The effects, each read into its own.
struct Effect {
  std::size_t file;
  KelvaneFX* fx;
};
const Effect kEffects[] = {{3, &FX::cursor}, {4, &FX::point}, {5, &FX::spawn}};

// The files one loader reads several of: the effects, the layouts, the sounds; every other file
// is a group of its own.
enum Group { kAlone, kEffectGroup, kLayoutGroup, kSoundGroup, kGroupCount };
Group GroupOf(std::size_t file) {
  if (file >= kFirstSound) return kSoundGroup;
  if (file >= kFirstLayout && file < kFirstLayout + kLayoutCount) return kLayoutGroup;
  if (file >= kEffects[0].file && file < kFirstLayout) return kEffectGroup;
  return kAlone;
}

void Discard(const char*) {}
bool NoPlay(int, const char*, bool, float) { return false; }  // read below, not played

// The folder the files are made in, and the one libFuzzer started in (its corpus paths count from
// there, so the start-up's current folder is entered for each run and left after it).
int start_folder = -1;
std::string files_folder;
int files_folder_fd = -1;  // entered by its descriptor: no path looked up at every run

// At exit the folder goes, with whatever files the last run left in it.
void RemoveFolder() {
  for (const char* name : kFiles) std::remove((files_folder + "/" + name).c_str());
  rmdir(files_folder.c_str());
}

// Makes the file `name` hold `bytes`, given what it held (`old`; nullptr when it is not there or
// not known): only the bytes from the first that differs to the last that differs are written, over
// the file in place, and the file is cut where the new bytes end. On a memory file system a file
// made afresh or emptied costs far more than a few bytes written into one (a mutation mostly
// changes a few). The game's pack mapping sees the change: it is made again whenever the data
// file's size or time differs.
bool UpdateFile(const char* name, const std::string* old, const unsigned char* bytes, std::size_t size) {
  std::size_t from = 0, to = size;
  if (old) {
    // Compared a block at a time (memcmp), then byte by byte within the block that differs.
    constexpr std::size_t kBlock = 64;
    const unsigned char* was = reinterpret_cast<const unsigned char*>(old->data());
    const std::size_t common = std::min(old->size(), size);
    while (from + kBlock <= common && std::memcmp(was + from, bytes + from, kBlock) == 0) from += kBlock;
    while (from < common && was[from] == bytes[from]) ++from;
    if (old->size() == size) {
      while (to >= from + kBlock && std::memcmp(was + to - kBlock, bytes + to - kBlock, kBlock) == 0) to -= kBlock;
      while (to > from && was[to - 1] == bytes[to - 1]) --to;
    }
  }
  const int fd = open(name, O_WRONLY | O_CREAT | O_CLOEXEC | (old ? 0 : O_TRUNC), 0644);
  if (fd < 0) return false;
  bool written = true;
  while (written && from < to) {
    const ssize_t n = pwrite(fd, bytes + from, to - from, static_cast<off_t>(from));
    written = n > 0;  // a write that makes no progress would loop for ever
    if (written) from += static_cast<std::size_t>(n);
  }
  if (written && old && old->size() > size) written = ftruncate(fd, static_cast<off_t>(size)) == 0;
  return close(fd) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of its own on a memory file system where there is one, the start's current folder.
  char folder[] = "/dev/shm/tarrowby_fuzz_startup_XXXXXX";
  char elsewhere[] = "/tmp/tarrowby_fuzz_startup_XXXXXX";
  const char* made = mkdtemp(folder);
  if (!made) made = mkdtemp(elsewhere);
  start_folder = open(".", O_RDONLY | O_DIRECTORY);
  if (!made || start_folder < 0) std::abort();
  files_folder = made;
  files_folder_fd = open(made, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (files_folder_fd < 0) std::abort();
  std::atexit(RemoveFolder);
  // Thousands of failed loads a second would only slow the fuzzer down; sounds are read below.
  SetLoadReportSink(Discard);
  SetDatabaseErrorSink(Discard);
  SetPlayHook(NoPlay);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (fchdir(files_folder_fd) != 0) std::abort();
  // The files of this input, by name: the last bytes given for each.
  const unsigned char* given[kFileCount] = {};
  std::size_t length[kFileCount] = {};
  std::size_t at = 0;
  while (at + 4 <= size) {
    const std::size_t file = data[at] % kFileCount;
    std::size_t n = std::size_t(data[at + 1]) | std::size_t(data[at + 2]) << 8 | std::size_t(data[at + 3]) << 16;
    at += 4;
    if (n > size - at) n = size - at;
    given[file] = data + at;
    length[file] = n;
    at += n;
  }
  // The folder made like this input: a file the last run had and this one lacks goes, a file whose
  // bytes changed has the changed ones written over it (UpdateFile), the others stay as they are
  // (most mutations change one file). The record is always written: the store below may have
  // changed it.
  static std::string on_disk[kFileCount];
  static bool there[kFileCount] = {};
  for (std::size_t i = 0; i < kFileCount; ++i) {
    if (!given[i]) {
      if (there[i]) std::remove(kFiles[i]);
      there[i] = false;
      continue;
    }
    const bool same = there[i] && i != kRecord && on_disk[i].size() == length[i] &&
                      on_disk[i].compare(0, length[i], reinterpret_cast<const char*>(given[i]), length[i]) == 0;
    if (same) continue;
    // The record's file may have been replaced by the store: what it holds is not known.
    const std::string* old = there[i] && i != kRecord ? &on_disk[i] : nullptr;
    if (!UpdateFile(kFiles[i], old, given[i], length[i])) std::abort();
    there[i] = true;
    on_disk[i].assign(reinterpret_cast<const char*>(given[i]), length[i]);
  }

  OpenTexturePack("textures_pack");
  int pictures = 0;
  for (const Database::Key& key : Textures_db.keys) {
    const std::string name(key.name, strnlen(key.name, sizeof key.name));
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, "_data") != 0) continue;
    unsigned int texture = 0;
    LoadTexture(&texture, name.substr(0, name.size() - 5).c_str(), true);
    if (++pictures == kMostPictures) break;
  }
  CreateFontTexture();
  // Of the files one loader reads several of, those the input gives and the first it lacks: a
  // missing file is a case of its own, but the same case for each name, and on a memory file
  // system a name looked up in vain costs more than the read of a small file.
  bool tried_missing[kGroupCount] = {};
  const auto wanted = [&](std::size_t file) {
    if (given[file]) return true;
    bool& tried = tried_missing[GroupOf(file)];
    return !tried && (tried = true);
  };
  for (const Effect& effect : kEffects) {
    if (wanted(effect.file)) effect.fx->load(kFiles[effect.file]);
  }
  ReadRecord();
  for (std::size_t i = kFirstLayout; i < kFirstLayout + kLayoutCount; ++i) {
    static GUILab screen;
    if (wanted(i)) screen.Load(kFiles[i]);
  }
  for (std::size_t i = kFirstSound; i < kFileCount; ++i) {
    if (!wanted(i)) continue;
    int format = 0, bytes = 0, frequency = 0;
    void* samples = nullptr;
    double duration = 0;
    if (ReadWavFile(kFiles[i], &format, &samples, &bytes, &frequency, &duration) == kWavOk) {
      // The samples are as long as the reader says: the last byte is there to read.
      if (bytes > 0) static_cast<volatile unsigned char*>(samples)[bytes - 1];
      std::free(samples);
    }
  }
  ReadWindowIcon();
  // A record beaten, and stored over the file given (a store that makes the file is the record
  // tests' to try: here it would only cost every run a few more calls).
  if (given[kRecord]) {
    const std::int32_t read = game.run.user_record;
    game.user_score = read == INT32_MAX ? read : read + 1;
    StoreRecord();
  }
  if (fchdir(start_folder) != 0) std::abort();
  return 0;
}
