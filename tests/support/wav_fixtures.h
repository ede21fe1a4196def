// Small WAV files for the sound tests: written by sox, or built byte by byte to lie in one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs sox to make a short tone with the given sox format options (e.g. "-b 16 -c 1");
// returns the file's bytes, empty when sox failed.
std::string SoxTone(const std::string& dir, const std::string& name, const std::string& options);

// Little-endian helpers for building files by hand.
void PutLe16(std::string& s, std::uint16_t v);
void PutLe32(std::string& s, std::uint32_t v);

// A chunk: four-character id, 32-bit size, body, pad byte when the size is odd.
std::string Chunk(const std::string& id, const std::string& body);

// A plain PCM "fmt " chunk body.
std::string PcmFormat(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                      std::uint16_t bits);

// The same format as WAVE_FORMAT_EXTENSIBLE with the given sub-format tag.
std::string ExtensibleFormat(std::uint16_t sub_tag, std::uint16_t channels, std::uint32_t rate,
                             std::uint16_t bits);

// "RIFF" size "WAVE" followed by the chunks.
std::string Riff(const std::string& chunks);

// Splices a chunk in front of the "data" chunk of a file (used to add LIST chunks).
std::string InsertBeforeData(const std::string& wav, const std::string& chunk);
