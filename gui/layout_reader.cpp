// Reading a ".gui" layout file from memory: every count and size is checked against the bytes left.
#include "gui/layout_reader.h"

#include <algorithm>
#include <cstring>

namespace {

const size_t kPictureNameBytes = 260;
const size_t kButtonBytes = 21;

// A cursor over the file's bytes; every read checks what is left first.
struct ByteReader {
  const unsigned char* data;
  size_t size;
  size_t at;

  size_t Left() const { return size - at; }
  bool Skip(size_t n) {
    if (n > Left()) return false;
    at += n;
    return true;
  }
  bool ReadU32(uint32_t& v) {
    if (Left() < 4) return false;
    unsigned char b[4];
    std::memcpy(b, data + at, 4);
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    at += 4;
    return true;
  }
  bool ReadI32(int32_t& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }
  bool ReadF32(float& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }
};

}  // namespace

bool ParseLayout(const unsigned char* data, size_t size, LayoutData& out) {
  out = LayoutData();
  ByteReader in{data, data ? size : 0, 0};

  int32_t picture_count;
  if (!in.ReadI32(picture_count)) return false;
  // A negative count reads no pictures, as a plain signed loop would. Room is made once for as
  // many as the bytes left can hold (a picture takes its sizes and name at least), so a large
  // count grows no list step by step.
  if (picture_count > 0) {
    out.pictures.reserve(std::min(size_t(picture_count), in.Left() / (8 + kPictureNameBytes)));
  }
  for (int32_t i = 0; i < picture_count; ++i) {
    LayoutPicture picture;
    if (!in.ReadU32(picture.width) || !in.ReadU32(picture.height)) return false;
    // width * height * 4 must fit in what is left, tested without overflow.
    const size_t left = in.Left();
    if (picture.width != 0 && picture.height != 0 &&
        (picture.width > left / 4 || picture.height > left / 4 / picture.width)) {
      return false;
    }
    const size_t bytes = size_t(picture.width) * picture.height * 4;
    picture.pixels = in.data + in.at;
    in.Skip(bytes);
    out.pictures.push_back(picture);
    if (!in.Skip(kPictureNameBytes)) return false;  // the name is read and ignored
  }

  if (!in.ReadI32(out.background)) return false;
  out.has_background = true;

  int32_t button_count;
  if (!in.ReadI32(button_count)) return false;
  if (button_count > 0) out.buttons.reserve(std::min(size_t(button_count), in.Left() / kButtonBytes));
  for (int32_t i = 0; i < button_count; ++i) {
    if (in.Left() < kButtonBytes) return false;
    LayoutButton b;
    in.ReadI32(b.icon);
    in.ReadF32(b.x);
    in.ReadF32(b.y);
    in.ReadF32(b.half_width);
    in.ReadF32(b.half_height);
    b.hidden = (in.data[in.at] & 1) != 0;  // only the lowest bit of the flag byte counts
    in.at += 1;
    out.buttons.push_back(b);
  }
  return true;
}
