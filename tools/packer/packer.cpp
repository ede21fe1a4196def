// Builds the texture pack "textures_pack.db"/"textures_pack.pl" from the manifest's sources.
//
// usage: tarrowby_packer CONTENT_DIR MANIFEST OUT_DIR [DEPFILE]
// Each manifest line is "KEY SOURCE" (SOURCE relative to CONTENT_DIR, unless it starts with '/',
// as a picture the build draws itself does); '#' starts a comment.
// Every key becomes two records, KEY_info (int32 width, height) and KEY_data (RGBA, bottom row
// first), in manifest order. Every missing or broken source is named before the tool fails.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/common/picture.h"

namespace {

// One accepted manifest line. ParseManifest fills these in file order and main turns each into two
// records; the line number is kept so a picture that fails to load can be traced back to its place
// in the manifest.
struct Entry {
  std::string key;
  std::string source;
  int line;
};

constexpr size_t kNameBytes = 260;  // a record name and its terminator must fit
const char* const kSuffixes[2] = {"_info", "_data"};

// Splits the text into lines and each line into blank-separated words. A bad line is reported and
// skipped rather than ending the parse, so one run names every bad line; the result is still
// false, and entries may then hold only the good ones.
bool ParseManifest(const std::string& path, const std::string& text, std::vector<Entry>& entries) {
  bool ok = true;
  std::set<std::string> seen;
  size_t pos = 0;
  int line_no = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // With no newline at the end of the text this lands one past its size, which also ends the
    // loop.
    pos = end + 1;
    ++line_no;
    size_t hash = line.find('#');
    // The cut is made wherever the '#' stands, even inside a word, so neither a key nor a source
    // can contain one.
    if (hash != std::string::npos) line.erase(hash);
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      // Blanks at the end of a line leave i == j, which must not count as a third word.
      if (j > i) words.push_back(line.substr(i, j - i));
      i = j;
    }
    if (words.empty()) continue;
    if (words.size() != 2) {
      std::fprintf(stderr, "%s:%d: expected \"KEY SOURCE\"\n", path.c_str(), line_no);
      ok = false;
      continue;
    }
    // Both suffixes are 5 characters, so the longest key is 254: 254 + 5 = 259, plus one zero byte
    // makes 260.
    if (words[0].size() + 5 >= kNameBytes) {
      std::fprintf(stderr, "%s:%d: key %s is too long for a record name\n", path.c_str(), line_no,
                   words[0].c_str());
      ok = false;
      continue;
    }
    if (!seen.insert(words[0]).second) {
      std::fprintf(stderr, "%s:%d: key %s is listed twice\n", path.c_str(), line_no,
                   words[0].c_str());
      ok = false;
      continue;
    }
    entries.push_back({words[0], words[1], line_no});
  }
  if (ok && entries.empty()) {
    std::fprintf(stderr, "%s: no pictures listed\n", path.c_str());
    ok = false;
  }
  return ok;
}

// The name must be no longer than kNameBytes, or the unsigned subtraction wraps; ParseManifest's
// length check ensures this.
void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), kNameBytes - name.size(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR MANIFEST OUT_DIR [DEPFILE]\n", argv[0]);
    return 2;
  }
  const std::string content = argv[1], manifest = argv[2], out_dir = argv[3];
  std::string text;
  if (!ReadTextFile(manifest, text)) {
    std::fprintf(stderr, "packer: cannot read the manifest %s\n", manifest.c_str());
    return 1;
  }
  std::vector<Entry> entries;
  if (!ParseManifest(manifest, text, entries)) return 1;

  std::vector<std::uint8_t> db;
  std::vector<std::uint8_t> pl;
  std::vector<std::string> deps = {manifest};
  int failures = 0;
  // The count is written before any picture is read. It holds because one failed picture stops the
  // whole pack from being written.
  PutI32(pl, std::int32_t(entries.size() * 2));
  for (const Entry& e : entries) {
    std::string path = e.source[0] == '/' ? e.source : content + "/" + e.source;
    deps.push_back(path);
    Picture picture;
    std::string error;
    if (!LoadPicture(path, picture, error)) {
      std::fprintf(stderr, "packer: %s (for %s, %s:%d): %s\n", path.c_str(), e.key.c_str(),
                   manifest.c_str(), e.line, error.c_str());
      ++failures;
      continue;
    }
    std::vector<std::uint8_t> info;
    PutI32(info, picture.width);
    PutI32(info, picture.height);
    std::vector<std::uint8_t> pixels = BottomUpRows(picture);
    const std::vector<std::uint8_t>* records[2] = {&info, &pixels};
    for (int r = 0; r < 2; ++r) {
      // Offsets and sizes are stored in 32 bits, so the end of each record is checked before the
      // casts below.
      if (db.size() + records[r]->size() > 0xFFFFFFFFu) {
        std::fprintf(stderr, "packer: the pack outgrows 4 GiB at %s\n", e.key.c_str());
        return 1;
      }
      PutName(pl, e.key + kSuffixes[r]);
      // The offset is the size of db before this record is appended, so the index must be written
      // first. For a first picture of 2 x 2, info is at 0 with 8 bytes, data at 8 with 16, and the
      // next info at 24.
      PutU32(pl, std::uint32_t(db.size()));
      PutU32(pl, std::uint32_t(records[r]->size()));
      db.insert(db.end(), records[r]->begin(), records[r]->end());
    }
  }
  const std::string db_path = out_dir + "/textures_pack.db", pl_path = out_dir + "/textures_pack.pl";
  if (failures) {
    std::remove(db_path.c_str());  // no stale pack that looks up to date
    std::remove(pl_path.c_str());
    std::fprintf(stderr, "packer: %d of %zu pictures could not be read; no pack written\n",
                 failures, entries.size());
    return 1;
  }
  if (!WriteFile(db_path, db) || !WriteFile(pl_path, pl)) {
    std::fprintf(stderr, "packer: cannot write %s\n", db_path.c_str());
    return 1;
  }
  // Written last, so a dependency file is only made once both pack files are in place.
  if (argc == 5 && !WriteDepfile(argv[4], db_path, deps)) {
    std::fprintf(stderr, "packer: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
