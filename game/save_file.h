// The saved game on disk: "game.bin" beside "dat.bin", written whole or not at all, read at start-up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sys/sys.h"

// A file of the game's own beside the record: `name` in record_path's folder.
std::string PathBesideRecord(const char* name);
// Where the game is saved: "game.bin" in the record's folder (record_path, game/record_file.h).
std::string SavePath();
// Where a save the game could not read is set aside, so that the player may still look at it:
// "game.bin.bad" beside it (one, the last refused).
std::string RefusedSavePath();

// Saves the game being played (`game`) over "game.bin" in the platform's one atomic store
// (SysStoreFile, sys/sys.h): a kill at any moment leaves the earlier save or this one. A save made
// in a frame passes kSysStoreNoWait, so that no frame waits on the disk; the last save of a run
// waits for it. A game that is over is not saved: its save is removed. Then the browser copies
// the folder into its store (record_written). False when it could not be written (the game
// plays on; the earlier save stays).
bool SaveGame(SysStoreWait wait = kSysStoreWaitsForDisk);
// Removes "game.bin": the game it held has ended.
void RemoveSave();

// Start-up: a valid "game.bin" becomes the game being played and true is returned. A missing one
// gives false without a word; one that can't be read, is short, of another version, damaged or
// holds what no game can reach is renamed to "game.bin.bad", told in one line on standard error
// (through the load report) and false is returned: the game starts fresh. The record is never
// touched.
bool ResumeSavedGame();

// What reading one of the game's own small files came to.
struct SmallFileRead {
  bool ok = false;       // the bytes were read
  bool missing = false;  // there is no such file (nothing to say)
  std::string why;       // otherwise, why it could not be read, in a few words
};
// The bytes of a regular file of at most `limit` bytes, read through the platform's seam: a FIFO,
// a device or a folder of that name is refused at once, never waited on.
SmallFileRead ReadSmallFile(const std::string& path, std::size_t limit, std::vector<unsigned char>* bytes);
