// Compiles a screen's text description (content/layouts/*.txt) into the game's ".gui" layout file.
//
// usage: tarrowby_layouts CONTENT_DIR SOURCE.txt OUT.gui [DEPFILE]
// Lines ('#' starts a comment):
//   picture NAME SOURCE    embeds a picture (SOURCE an .svg or .png relative to CONTENT_DIR);
//                          index 0 is always the built-in clear 1 x 1 picture "none"
//   background NAME        the layout's own background picture
//   ID CX CY HW HH HIDDEN [PICTURE]   one button; ids run 1, 2, 3, ... in file order
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/common/picture.h"

namespace {

// One button as it will be encoded. picture is a position in Layout::pictures, and the button's id
// is not stored because its place in the list gives it.
struct ButtonLine {
  int picture;
  float cx, cy, hw, hh;
  bool hidden;
};

// pictures and picture_names run in parallel, and index maps a name to its position in both. The
// three must grow together, since buttons and background refer to pictures by that position alone.
struct Layout {
  std::vector<Picture> pictures;
  std::vector<std::string> picture_names;
  std::map<std::string, int> index;
  int background = 0;
  std::vector<ButtonLine> buttons;
};

// Takes the line by value because it cuts the comment off in place. A '#' inside a word also
// starts a comment, so "a#b" yields just "a". Carriage returns count as blanks, which lets files
// with CRLF line ends parse the same way.
std::vector<std::string> Words(std::string line) {
  size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

bool ToFloat(const std::string& s, float& out) {
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole word must be a number, so "12px" is refused, as are "nan", "inf" and values beyond a
  // million either way. errno is cleared beforehand because strtod sets it on a range error but
  // does not reset it on success.
  if (errno || end == s.c_str() || *end || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
  out = float(v);
  return true;
}

// Reads base 10 only: "010" is 10 and "0x1" fails. out is written even on failure, so callers must
// test the result before using it.
bool ToInt(const std::string& s, long& out) {
  errno = 0;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !errno && end != s.c_str() && !*end;
}

// Reads the description; every problem is reported with its line; false when there was any.
bool Parse(const std::string& content, const std::string& path, const std::string& text,
           Layout& layout, std::vector<std::string>& deps) {
  // The built-in picture takes position 0 before any line is read. That makes 0 a valid default
  // for the background and for buttons that name no picture, and a source line defining "none" is
  // refused as a duplicate.
  Picture none;
  none.width = none.height = 1;
  none.rgba.assign(4, 0);
  layout.pictures.push_back(none);
  layout.picture_names.push_back("none");
  layout.index["none"] = 0;
  bool ok = true;
  int line_no = 0;
  size_t pos = 0;
  // Only records the problem; each caller then continues with the next line, so one run reports
  // the mistakes of the whole file.
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line_no, what.c_str());
    ok = false;
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> w = Words(text.substr(pos, end - pos));
    // Steps past the newline, or past the end when the last line has none. The line number rises
    // before blank lines are skipped, so messages match the file.
    pos = end + 1;
    ++line_no;
    if (w.empty()) continue;
    if (w[0] == "picture") {
      if (w.size() != 3) { fail("expected \"picture NAME SOURCE\""); continue; }
      if (layout.index.count(w[1])) { fail("picture " + w[1] + " is defined twice"); continue; }
      std::string source = content + "/" + w[2];
      deps.push_back(source);
      Picture picture;
      std::string error;
      // A picture that fails to load gets no entry in the index, so later lines that use its name
      // are reported too, as naming an unknown picture.
      if (!LoadPicture(source, picture, error)) { fail(source + ": " + error); continue; }
      layout.index[w[1]] = int(layout.pictures.size());
      layout.pictures.push_back(picture);
      layout.picture_names.push_back(w[1]);
    } else if (w[0] == "background") {
      if (w.size() != 2) { fail("expected \"background NAME\""); continue; }
      // Names are resolved as lines are read, so a picture must be defined above the line that
      // uses it. If several background lines are given, the last valid one wins.
      auto it = layout.index.find(w[1]);
      if (it == layout.index.end()) { fail("unknown picture " + w[1]); continue; }
      layout.background = it->second;
    } else {
      long id = 0, hidden = 0;
      if (w.size() < 6 || w.size() > 7 || !ToInt(w[0], id)) {
        fail("expected \"ID CX CY HW HH HIDDEN [PICTURE]\"");
        continue;
      }
      // The expected id is one more than the buttons so far: after two buttons only 3 is accepted.
      // Gaps, repeats and swaps are refused because the encoded file carries no ids.
      if (id != long(layout.buttons.size()) + 1) {
        fail("button " + w[0] + " out of order: expected " + std::to_string(layout.buttons.size() + 1));
        continue;
      }
      // The button keeps its slot even when the rest of its line is wrong, so that the ids of
      // the lines after it are still checked against the right number.
      layout.buttons.push_back(ButtonLine{});
      ButtonLine& b = layout.buttons.back();
      if (!ToFloat(w[1], b.cx) || !ToFloat(w[2], b.cy) || !ToFloat(w[3], b.hw) ||
          !ToFloat(w[4], b.hh)) {
        fail("button " + w[0] + ": centre and half sizes must be numbers");
        continue;
      }
      // Only the centre is held to 0..512. A button may reach over the edge: a centre of 500 with
      // a half width of 40 is accepted.
      if (b.cx < 0 || b.cx > 512 || b.cy < 0 || b.cy > 512 || b.hw < 0 || b.hh < 0) {
        fail("button " + w[0] + ": centre outside 0..512 or a negative half size");
        continue;
      }
      if (!ToInt(w[5], hidden) || (hidden != 0 && hidden != 1)) {
        fail("button " + w[0] + ": hidden must be 0 or 1");
        continue;
      }
      b.hidden = hidden == 1;
      b.picture = 0;
      if (w.size() == 7) {
        auto it = layout.index.find(w[6]);
        if (it == layout.index.end()) { fail("button " + w[0] + ": unknown picture " + w[6]); continue; }
        b.picture = it->second;
      }
    }
  }
  // Reported only when nothing else went wrong, since a file with bad lines has already been
  // explained.
  if (ok && layout.buttons.empty()) {
    std::fprintf(stderr, "%s: no buttons\n", path.c_str());
    ok = false;
  }
  return ok;
}

// Writes the picture count, the pictures, the background index, the button count and the buttons,
// without padding. A picture takes 8 + width * height * 4 + 260 bytes, so the built-in one takes
// 272; a button takes 4 + 16 + 1 = 21.
std::vector<std::uint8_t> Encode(const Layout& layout) {
  std::vector<std::uint8_t> out;
  PutI32(out, std::int32_t(layout.pictures.size()));
  for (size_t i = 0; i < layout.pictures.size(); ++i) {
    const Picture& p = layout.pictures[i];
    PutU32(out, std::uint32_t(p.width));
    PutU32(out, std::uint32_t(p.height));
    std::vector<std::uint8_t> rows = BottomUpRows(p);
    out.insert(out.end(), rows.begin(), rows.end());
    // Cutting the name at 259 bytes leaves room for at least one zero in the fixed 260-byte field,
    // so it stays terminated.
    std::string name = layout.picture_names[i].substr(0, 259);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), 260 - name.size(), 0);
  }
  PutI32(out, layout.background);
  PutI32(out, std::int32_t(layout.buttons.size()));
  for (const ButtonLine& b : layout.buttons) {
    PutI32(out, b.picture);
    PutF32(out, b.cx);
    PutF32(out, b.cy);
    PutF32(out, b.hw);
    PutF32(out, b.hh);
    out.push_back(b.hidden ? 1 : 0);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR SOURCE.txt OUT.gui [DEPFILE]\n", argv[0]);
    return 2;
  }
  const std::string content = argv[1], source = argv[2], out = argv[3];
  std::string text;
  if (!ReadTextFile(source, text)) {
    std::fprintf(stderr, "layouts: cannot read the layout source %s\n", source.c_str());
    // An output from an earlier run is removed on failure, so a build cannot take it for the
    // result of the current source.
    std::remove(out.c_str());
    return 1;
  }
  Layout layout;
  // The description itself is the first dependency; Parse appends each picture path it meets.
  std::vector<std::string> deps = {source};
  if (!Parse(content, source, text, layout, deps)) {
    std::fprintf(stderr, "layouts: %s not built from %s\n", out.c_str(), source.c_str());
    std::remove(out.c_str());
    return 1;
  }
  if (!WriteFile(out, Encode(layout))) {
    std::fprintf(stderr, "layouts: cannot write %s\n", out.c_str());
    return 1;
  }
  // Written last, so the dependency file is produced only for a layout that was built completely.
  if (argc == 5 && !WriteDepfile(argv[4], out, deps)) {
    std::fprintf(stderr, "layouts: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
