// The record file "dat.bin": the best score as 4 bytes, read once at start-up, written as it rises.
#pragma once

#include <cstddef>
#include <cstdint>

// The record held in the bytes of a "dat.bin": its first 4 bytes, little-endian; false when there
// are fewer than 4.
bool ParseRecord(const unsigned char* bytes, std::size_t size, std::int32_t* record);
// Where the record file lives: "dat.bin" in the current directory, unless start-up moves it (the
// browser keeps it in a folder that its own store mirrors). Never null.
extern const char* record_path;
// Called after every record that reached the file whole, or nullptr for nothing: the browser copies
// the folder into its store there, so that the record outlives the page.
extern void (*record_written)();

// user_record from "dat.bin" (4 bytes, little-endian); 0 when the file is missing or short.
void ReadRecord();
// user_record = user_score, written over "dat.bin" (or the file its links lead to) unless the
// file already holds as much or more, which is then taken into user_record. A file the player
// may not write stays as it was and the record lives on in memory; a missing one is made.
void StoreRecord();
