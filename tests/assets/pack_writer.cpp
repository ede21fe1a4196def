// The asset tests' pack writer: builds pointers lists and data files the way the pack tool must.
#include "pack_writer.h"

#include "support/test_paths.h"

// Shifting instead of copying memory gives the same bytes on any host: 0x04030201 becomes 01 02 03
// 04.
std::string LE32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) {
    s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xffu);
  }
  return s;
}

std::string KeyRecordBytes(const std::string& name, std::uint32_t offset, std::uint32_t size) {
  std::string record = name.substr(0, 260);
  // Pads a short name with zeros; a name of 260 bytes or more gets none and so has no terminator.
  record.resize(260, '\0');
  return record + LE32(offset) + LE32(size);
}

TestPack MakeTestPack(const std::vector<TestRecord>& records) {
  TestPack pack;
  pack.pl = LE32(static_cast<std::uint32_t>(records.size()));
  for (const TestRecord& r : records) {
    // The offset is the data size before this record is appended, so contents of 4 and 8 bytes
    // start at 0 and 4.
    pack.pl += KeyRecordBytes(r.name, static_cast<std::uint32_t>(pack.db.size()),
                              static_cast<std::uint32_t>(r.bytes.size()));
    pack.db += r.bytes;
  }
  return pack;
}

bool WriteTestPack(const std::string& base, const TestPack& pack) {
  // If the list cannot be written, the data file is not attempted.
  return WriteTestFile(base + ".pl", pack.pl) && WriteTestFile(base + ".db", pack.db);
}

std::string TextureInfoBytes(std::int32_t width, std::int32_t height) {
  return LE32(static_cast<std::uint32_t>(width)) + LE32(static_cast<std::uint32_t>(height));
}

#include "assets/pack_database.h"

namespace {
// The sink is a plain function without context, so all captures share this list and must not be
// nested.
std::vector<std::string> g_messages;  // cleared by each CapturedPackMessages
void Record(const char* message) { g_messages.push_back(message); }
}  // namespace

CapturedPackMessages::CapturedPackMessages() {
  g_messages.clear();
  SetDatabaseErrorSink(Record);
}
CapturedPackMessages::~CapturedPackMessages() { SetDatabaseErrorSink(nullptr); }
const std::vector<std::string>& CapturedPackMessages::list() const { return g_messages; }
