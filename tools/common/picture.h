// Pictures for the data tools: an SVG (librsvg + cairo) or PNG (libpng) source read into RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Straight (not premultiplied) 8-bit RGBA, rows top to bottom as the source shows them.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The largest edge a source may have; anything bigger is a mistake in the source.
constexpr int kMaxPictureEdge = 4096;

// Reads an .svg (rasterised at its own width/height in px) or a .png. On failure returns false
// and says why in error (the caller names the file).
bool LoadPicture(const std::string& path, Picture& out, std::string& error);

// The rows in the order the game uploads them: the bottom row of the picture first.
std::vector<std::uint8_t> BottomUpRows(const Picture& picture);

// Little-endian writers for the binary formats.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value);
void PutI32(std::vector<std::uint8_t>& out, std::int32_t value);
void PutF32(std::vector<std::uint8_t>& out, float value);

// Whole-file helpers; WriteFile writes to a temporary name and renames it over the target, so a
// failed run never leaves a half-written file that looks up to date.
bool ReadTextFile(const std::string& path, std::string& text);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A make-style dependency file: "target: dep dep ..." with blanks escaped.
bool WriteDepfile(const std::string& path, const std::string& target,
                  const std::vector<std::string>& deps);
