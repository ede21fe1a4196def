// Reading SVG and PNG sources into straight RGBA, and the small file helpers of the data tools.
#include "tools/common/picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The length test comes first because s.size() - n would wrap around for a name shorter than the
// suffix. The match is case-sensitive, so "a.PNG" does not end with ".png".
bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Draws the document onto a cairo surface, then converts that surface pixel by pixel. The handle
// and the surface are owned here, so every early return has to release whichever of them exists by
// then. out is not touched until rendering has succeeded.
bool LoadSvg(const std::string& path, Picture& out, std::string& error) {
  GError* gerr = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerr);
  if (!handle) {
    error = gerr ? gerr->message : "not a readable SVG";
    if (gerr) g_error_free(gerr);
    return false;
  }
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    error = "the SVG has no width/height in px";
    g_object_unref(handle);
    return false;
  }
  // Rounding comes before the range check, so a width of 0.4 px becomes 0 and is refused, while
  // 0.5 px becomes 1 and passes.
  long iw = std::lround(w), ih = std::lround(h);
  if (iw < 1 || ih < 1 || iw > kMaxPictureEdge || ih > kMaxPictureEdge) {
    error = "the SVG's size " + std::to_string(w) + " x " + std::to_string(h) +
            " px is outside 1.." + std::to_string(kMaxPictureEdge);
    g_object_unref(handle);
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(iw), int(ih));
  cairo_t* cr = cairo_create(surface);
  // The viewport is the rounded size, not the intrinsic one, so a drawing 99.6 px wide is fitted
  // to the 100 px surface.
  RsvgRectangle viewport = {0.0, 0.0, double(iw), double(ih)};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    error = gerr ? gerr->message : "librsvg could not render it";
    if (gerr) g_error_free(gerr);
    cairo_surface_destroy(surface);
    return false;
  }
  // cairo must finish pending drawing before its pixel memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  out.width = int(iw);
  out.height = int(ih);
  out.rgba.assign(size_t(iw) * size_t(ih) * 4, 0);
  for (int y = 0; y < ih; ++y) {
    for (int x = 0; x < iw; ++x) {
      std::uint32_t p;
      // Rows in the surface are stride bytes apart, which may be more than iw * 4, whereas
      // out.rgba is packed without gaps. Copying a whole word keeps the shifts below right on
      // either byte order.
      std::memcpy(&p, data + size_t(y) * stride + size_t(x) * 4, 4);
      // cairo keeps ARGB32 as one native word, colour premultiplied by alpha.
      std::uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      std::uint8_t* o = &out.rgba[(size_t(y) * iw + x) * 4];
      if (a == 0) continue;  // fully clear: stays 0, 0, 0, 0
      auto straight = [a](std::uint32_t c) {
        // Undoes the premultiplication, with a / 2 added to round to nearest: c = 64 at a = 128
        // gives (16320 + 64) / 128 = 128. The division relies on the a == 0 pixels having been
        // skipped. The cap stops a colour larger than its alpha from wrapping in 8 bits.
        std::uint32_t v = (c * 255 + a / 2) / a;
        return std::uint8_t(v > 255 ? 255 : v);
      };
      o[0] = straight(r);
      o[1] = straight(g);
      o[2] = straight(b);
      o[3] = std::uint8_t(a);
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

// Uses libpng's simplified API in two steps: the header first, so the size can be checked before
// memory is reserved, then the pixels. out changes only after both have succeeded.
bool LoadPng(const std::string& path, Picture& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message[0] ? image.message : "not a readable PNG";
    return false;
  }
  if (image.width < 1 || image.height < 1 || image.width > unsigned(kMaxPictureEdge) ||
      image.height > unsigned(kMaxPictureEdge)) {
    error = "the PNG's size is outside 1.." + std::to_string(kMaxPictureEdge);
    png_image_free(&image);
    return false;
  }
  // The format has to be set after the header is read, which fills in the file's own format, and
  // before PNG_IMAGE_SIZE, which depends on it. With RGBA the buffer is width * height * 4 bytes.
  image.format = PNG_FORMAT_RGBA;  // 8-bit straight alpha
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = image.message[0] ? image.message : "the PNG's pixels cannot be read";
    png_image_free(&image);
    return false;
  }
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgba.swap(pixels);
  return true;
}

}  // namespace

bool LoadPicture(const std::string& path, Picture& out, std::string& error) {
  // Opening the file first gives an absent or unopenable source the same short message for both
  // formats, ahead of the check on its extension.
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (!probe) {
    error = "missing";
    return false;
  }
  std::fclose(probe);
  if (EndsWith(path, ".svg")) return LoadSvg(path, out, error);
  if (EndsWith(path, ".png")) return LoadPng(path, out, error);
  error = "not an .svg or .png source";
  return false;
}

// Output row y is copied from row height - 1 - y, so with three rows the first one written is row
// 2. rgba must hold exactly width * height * 4 bytes; an empty picture gives an empty result.
std::vector<std::uint8_t> BottomUpRows(const Picture& picture) {
  std::vector<std::uint8_t> rows(picture.rgba.size());
  size_t row_bytes = size_t(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(&rows[size_t(y) * row_bytes],
                &picture.rgba[size_t(picture.height - 1 - y) * row_bytes], row_bytes);
  }
  return rows;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Shifting by value makes the byte order independent of the machine: 0x01020304 is appended as
  // 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

void PutI32(std::vector<std::uint8_t>& out, std::int32_t value) {
  PutU32(out, std::uint32_t(value));
}

void PutF32(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t bits;
  // Copies the bit pattern rather than converting the number, so 1.0 is stored as 0x3F800000, that
  // is 00 00 80 3F.
  std::memcpy(&bits, &value, 4);
  PutU32(out, bits);
}

// Binary mode leaves carriage returns in the text, so callers that split lines must treat them as
// blanks. If opening fails, text keeps its old content; after a read error it holds what was read
// so far.
bool ReadTextFile(const std::string& path, std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  text.clear();
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands on the left so that it runs even after a short write. Its result counts because
  // buffered bytes may only reach the disk, and fail, at that point.
  ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool WriteDepfile(const std::string& path, const std::string& target,
                  const std::vector<std::string>& deps) {
  auto escape = [](const std::string& s) {
    std::string e;
    for (char c : s) {
      if (c == ' ' || c == '#' || c == '\\') e += '\\';
      if (c == '$') e += '$';
      e += c;
    }
    return e;
  };
  std::string text = escape(target) + ":";
  for (const std::string& d : deps) text += " \\\n  " + escape(d);
  text += "\n";
  return WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Under LeakSanitizer: librsvg, pango and fontconfig keep process-wide caches that they never
// free; only leaks of our own code should fail a sanitized run of the tools.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:librsvg\n"
         "leak:libcairo\nleak:libharfbuzz\nleak:libfreetype\nleak:libpixman\nleak:libgio\n";
}
