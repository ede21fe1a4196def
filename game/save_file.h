// The saved game on disk: "game.bin" beside "dat.bin", written whole or not at all, read at start-up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A file of the game's own beside the record: `name` in record_path's folder.
std::string PathBesideRecord(const char* name);
// Where the game is saved: "game.bin" in the record's folder (record_path, game/record_file.h).
std::string SavePath();
// Where a save the game could not read is set aside, so that the player may still look at it:
// "game.bin.bad" beside it (one, the last refused).
std::string RefusedSavePath();

// Saves the game being played (`game`) over "game.bin" in one atomic store: a kill at any moment
// leaves the earlier save or this one. A game that is over is not saved: its save is removed.
// Then the browser copies the folder into its store (record_written). False when it could not be
// written (the game plays on; the earlier save stays).
bool SaveGame();
// Removes "game.bin": the game it held has ended.
void RemoveSave();

// Start-up: a valid "game.bin" becomes the game being played and true is returned. A missing one
// gives false without a word; one that can't be read, is short, of another version, damaged or
// holds what no game can reach is renamed to "game.bin.bad", told in one line on standard error
// (through the load report) and false is returned: the game starts fresh. The record is never
// touched.
bool ResumeSavedGame();

// Stores a small file whole: written under the store's own name beside it, then renamed over it,
// so that a kill leaves the old file or the new one. False when it could not be stored.
bool StoreSmallFile(const char* path, const unsigned char* bytes, std::size_t size);
// Removes the store's own files that a kill left beside `path` (their writer is gone).
void ClearStoreLeftovers(const char* path);

// The bytes of a regular file of at most `limit` bytes, for the game's own small files. The open
// does not wait: a FIFO or a device in the file's place is refused at once. On false errno says
// why (ENOENT: there is none; EFBIG: longer than limit; EINVAL: not a regular file).
bool ReadSmallFile(const std::string& path, std::size_t limit, std::vector<unsigned char>* bytes);
