// Fuzzes a whole start-up: one input becomes a folder of the game's files, read by the game's own start-up, files and all.
//
// Input: a list of files, each a name byte (an index into kFiles, modulo their count), a 3-byte
// little-endian length and that many bytes (cut short at the input's end); a file named twice
// holds its later bytes, a file not named is missing. The folder is then read by the loaders
// start-up calls, in its order: the pack (its pointers list, then the first pictures it lists
// through the mapping of its data file), the font, the effects, the record, the layouts, every
// sound through the WAV file reader and the window's icon; then a record is stored. Start-up's
// own table of a hundred pictures is left out: looking each up in a pack that mostly lacks them
// only slows the fuzzer. No GL context: GL's calls go nowhere, as every reader checks its file
// before GL would see it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/window_icon.h"
#include "assets/Database.h"
#include "assets/load_report.h"
#include "assets/textures.h"
#include "audio/Sound.h"
#include "audio/sound_table.h"
#include "audio/wav_reader.h"
#include "game/record_file.h"
#include "draw/text.h"
#include "fx/KelvaneFX.h"
#include "game/world.h"
#include "gui/GUILab.h"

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
constexpr std::size_t kFirstSound = 13;

void Discard(const char*) {}
bool NoPlay(int, const char*, bool, float) { return false; }  // read below, not played

// The folder the files are made in, and the one libFuzzer started in (its corpus paths count from
// there, so the start-up's current folder is entered for each run and left after it).
int start_folder = -1;
std::string files_folder;

// At exit the folder goes, with whatever files the last run left in it.
void RemoveFolder() {
  for (const char* name : kFiles) std::remove((files_folder + "/" + name).c_str());
  rmdir(files_folder.c_str());
}

bool WriteFile(const char* name, const unsigned char* bytes, std::size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && written;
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
  std::atexit(RemoveFolder);
  // Thousands of failed loads a second would only slow the fuzzer down; sounds are read below.
  SetLoadReportSink(Discard);
  SetDatabaseErrorSink(Discard);
  SetPlayHook(NoPlay);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (chdir(files_folder.c_str()) != 0) std::abort();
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
  // bytes changed is written afresh, the others stay as they are (most mutations change one file).
  // The record is always made anew: the store below may have written it.
  static std::string on_disk[kFileCount];
  static bool there[kFileCount] = {};
  for (std::size_t i = 0; i < kFileCount; ++i) {
    const bool same = there[i] && given[i] && i != kRecord && on_disk[i].size() == length[i] &&
                      on_disk[i].compare(0, length[i], reinterpret_cast<const char*>(given[i]), length[i]) == 0;
    if (same) continue;
    if (there[i] || i == kRecord) std::remove(kFiles[i]);
    there[i] = given[i] != nullptr;
    if (!there[i]) continue;
    on_disk[i].assign(reinterpret_cast<const char*>(given[i]), length[i]);
    if (!WriteFile(kFiles[i], given[i], length[i])) std::abort();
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
  FX::cursor.load("cursor.kfx");
  FX::point.load("point.kfx");
  FX::spawn.load("spawn.kfx");
  ReadRecord();
  for (const char* layout : {"menu.gui", "credits.gui", "help_0.gui", "skills.gui", "interface.gui"}) {
    static GUILab screen;
    screen.Load(layout);
  }
  for (std::size_t i = kFirstSound; i < kFileCount; ++i) {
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
