// The record file "dat.bin": the best score as 4 bytes, read once at start-up, written as it rises.
#pragma once

#include <cstddef>
#include <cstdint>

// The record held in the bytes of a "dat.bin": its first 4 bytes, little-endian; false when there
// are fewer than 4.
bool ParseRecord(const unsigned char* bytes, std::size_t size, std::int32_t* record);
// user_record from "dat.bin" (4 bytes, little-endian); 0 when the file is missing or short.
void ReadRecord();
// user_record = user_score, written to "dat.bin" by replacing the file whole. When it can't be
// written the old file stays as it was and the record lives on in memory.
void StoreRecord();
