// The record file "dat.bin": the best score as 4 bytes, read once at start-up, written as it rises.
#pragma once

#include <cstddef>
#include <cstdint>

// The record held in the bytes of a "dat.bin": its first 4 bytes, little-endian; false when there
// are fewer than 4.
bool ParseRecord(const unsigned char* bytes, std::size_t size, std::int32_t* record);
// Where the record file lives: "dat.bin" in the player's folder (sys/sys.h: the current folder on
// the desktop), unless start-up moves it. Never null.
extern const char* record_path;
// Called after every record that reached the file whole, or nullptr for nothing: the browser copies
// the folder into its store there, so that the record outlives the page.
extern void (*record_written)();

// user_record from "dat.bin" (4 bytes, little-endian); 0 when the file is missing or short.
void ReadRecord();
// user_record = user_score, written over "dat.bin" (or the file its links lead to) unless the
// file already holds as much or more, which is then taken into user_record. A file the player
// may not write stays as it was and the record lives on in memory; a missing one is made.
// It never waits more than about a millisecond for another copy's lock on the file: when it can't
// have the lock the record is kept and written by the next store, or at exit. A missing file is
// made whole (SysCreateFile), so that a kill leaves the whole file or none.
void StoreRecord();
// Writes a record that a store had to keep back, waiting a little longer for the lock; the game
// calls it at exit on its own. Nothing to do when every store reached the file.
void FlushRecord();
