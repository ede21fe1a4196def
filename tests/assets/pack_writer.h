// A tiny pack writer for the asset tests: pointers list and data file bytes made by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One named record of a pack under construction.
struct TestRecord {
  std::string name;   // up to 260 bytes; exactly 260 leaves the stored name without a terminator
  std::string bytes;  // the record's contents
};

// Little-endian 32-bit field.
std::string LE32(std::uint32_t v);

// One 268-byte key record: the name zero-padded to 260 bytes, then offset and size.
std::string KeyRecordBytes(const std::string& name, std::uint32_t offset, std::uint32_t size);

// The pointers list and the data file of records laid out back to back in the given order.
struct TestPack {
  std::string pl;
  std::string db;
};
TestPack MakeTestPack(const std::vector<TestRecord>& records);

// Writes base + ".pl" and base + ".db"; false when either cannot be written.
bool WriteTestPack(const std::string& base, const TestPack& pack);

// The 8-byte "_info" record of a picture.
std::string TextureInfoBytes(std::int32_t width, std::int32_t height);

// Records every diagnostic of the pack while alive (instead of standard error).
struct CapturedPackMessages {
  CapturedPackMessages();
  ~CapturedPackMessages();
  const std::vector<std::string>& list() const;
};
