// Builds ".gui" layout file bytes for the tests, and the in-game layout of the fixtures.
#include "support/layout_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/world.h"
#include "gui/layout_interface.h"
#include "support/test_paths.h"

// Every writer here appends to the caller's string. PutI32 and PutF32 hand their bits to PutU32,
// which fixes the byte order whatever machine runs the tests, and PutPicture and PutButton build
// their records from these. LayoutBytes joins the records in file order, each list behind its
// count. WriteInterfaceLayout first fills a table with one entry per button id, then turns it into
// such a file with no pictures.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutI32(std::string& out, int32_t v) {
  // Copies the bits instead of converting the value, so -1 is written as four 0xFF bytes.
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(out, u);
}

void PutF32(std::string& out, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(out, u);
}

TestPicture SolidPicture(uint32_t w, uint32_t h, unsigned char r, unsigned char g, unsigned char b,
                         unsigned char a) {
  TestPicture p{w, h, {}};
  for (uint32_t i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
  return p;
}

void PutPicture(std::string& out, const TestPicture& p, const std::string& name) {
  PutU32(out, p.width);
  PutU32(out, p.height);
  out.append(reinterpret_cast<const char*>(p.rgba.data()), p.rgba.size());
  // The name field is always 260 bytes: "pic" gets 257 zero bytes after it, and a longer name is
  // cut.
  std::string padded = name;
  padded.resize(260, '\0');
  out += padded;
}

// Written field by field, so a record has no struct padding: 4 + 4 * 4 + 1 = 21 bytes.
void PutButton(std::string& out, const TestButton& b) {
  PutI32(out, b.icon);
  PutF32(out, b.x);
  PutF32(out, b.y);
  PutF32(out, b.half_width);
  PutF32(out, b.half_height);
  out.push_back(char(b.hidden));
}

std::string LayoutBytes(const std::vector<TestPicture>& pictures, int32_t background,
                        const std::vector<TestButton>& buttons) {
  std::string out;
  PutI32(out, int32_t(pictures.size()));
  for (const TestPicture& p : pictures) PutPicture(out, p);
  PutI32(out, background);
  PutI32(out, int32_t(buttons.size()));
  for (const TestButton& b : buttons) PutButton(out, b);
  return out;
}

float HoleButtonX(int i) { return 40.0f + 72.0f * static_cast<float>(i); }

void WriteInterfaceLayout(const std::string& path) {
  using namespace InterfaceLayout;
  struct B { float x, y, hw, hh; bool hidden; };
  // An id that is not placed below still gets a record, hidden and of no size, because a button's
  // id is its place in the file.
  std::vector<B> b(kButtons, B{0, 0, 0, 0, true});
  // Ids count from 1: button 108 is element 107.
  auto at = [&](int id) -> B& { return b[static_cast<size_t>(id - 1)]; };
  for (int i = 0; i < 7; ++i) {
    const int id = hole_button_ids[i];
    const float x = HoleButtonX(i);
    // Hole 2 is centred at 184, so its picture spans 160 to 208 and stays clear of hole 3's, which
    // begins at 232.
    at(id + kHolePicture) = {x, 100, 24, 24, true};
    // b + 1 .. b + 9, left to right: rabbit slots 9 .. 1.
    for (int k = 1; k <= kRabbitSlots; ++k) at(id + k) = {x - 22 + 4.0f * k, 50, 2, 4, true};
    at(id + kBreed) = {x + 18, 135, 6, 6, true};
    at(id + kSign) = {x, 100, 10, 10, true};
    at(id + kProgress) = {x, 80, 0.5f, 2, true};
    at(hole_marker_ids[i]) = {x, 20, 8, 6, true};
  }
  at(kTrayBar) = {256, 505, 1, 1, false};
  at(kHelp) = {150, 480, 12, 12, false};
  at(kMoveTool) = {30, 480, 12, 12, false};
  at(kSacrificeTool) = {70, 480, 12, 12, false};
  at(kBuildTool) = {110, 480, 12, 12, false};
  at(kSkills) = {190, 480, 12, 12, false};
  at(kCarrotCounter) = {30, 10, 6, 6, false};
  at(kBoard) = {505, 300, 1, 1, false};
  at(kBack) = {230, 480, 12, 12, false};
  std::vector<TestButton> buttons;
  for (const B& e : b) buttons.push_back(TestButton{0, e.x, e.y, e.hw, e.hh,
                                         static_cast<unsigned char>(e.hidden ? 1 : 0)});
  // No pictures of its own, background index 0.
  ASSERT_TRUE(WriteTestFile(path, LayoutBytes({}, 0, buttons)));
}
