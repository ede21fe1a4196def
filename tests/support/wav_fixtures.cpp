// Builders of WAV test files.
#include "support/wav_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// Makes WAV bytes in two ways: by running sox and reading its file back, or by joining strings.
// For the second, PcmFormat or ExtensibleFormat gives a format body, Chunk puts an id and size
// around it, and Riff puts the file header before the finished chunks. InsertBeforeData works on a
// whole file from either way and renews its size field.
std::string SoxTone(const std::string& dir, const std::string& name, const std::string& options) {
  std::string path = dir + "/" + name;
  std::string command = "sox -n -r 22050 " + options + " '" + path + "' synth 0.05 sine 440 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    return std::string();
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void PutLe16(std::string& s, std::uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}

void PutLe32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    s.push_back(char((v >> (8 * i)) & 0xFF));
  }
}

std::string Chunk(const std::string& id, const std::string& body) {
  std::string s = id;
  PutLe32(s, std::uint32_t(body.size()));
  s += body;
  // The pad byte is not counted in the size: a 3-byte body is stored with size 3 but takes 8 + 3 +
  // 1 = 12 bytes.
  if (body.size() & 1) {
    s.push_back('\0');
  }
  return s;
}

std::string PcmFormat(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                      std::uint16_t bits) {
  std::string f;
  // Bytes per frame over all channels: 2 channels of 16 bits give 4, and at 22050 frames a second
  // the byte rate is 88200.
  std::uint16_t align = std::uint16_t(channels * bits / 8);
  PutLe16(f, tag);
  PutLe16(f, channels);
  PutLe32(f, rate);
  PutLe32(f, rate * align);
  PutLe16(f, align);
  PutLe16(f, bits);
  return f;
}

std::string ExtensibleFormat(std::uint16_t sub_tag, std::uint16_t channels, std::uint32_t rate,
                             std::uint16_t bits) {
  std::string f = PcmFormat(0xFFFE, channels, rate, bits);
  // The count of extension bytes that follow: 2 + 4 + 2 + 14 = 22.
  PutLe16(f, 22);
  PutLe16(f, bits);
  PutLe32(f, channels == 1 ? 0x4u : 0x3u);
  PutLe16(f, sub_tag);
  const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  f.append(reinterpret_cast<const char*>(tail), sizeof tail);
  return f;
}

std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  // The size covers "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself.
  PutLe32(s, std::uint32_t(4 + chunks.size()));
  s += "WAVE";
  s += chunks;
  return s;
}

std::string InsertBeforeData(const std::string& wav, const std::string& chunk) {
  // The search starts behind the 12-byte file header; a file without "data" comes back unchanged.
  std::size_t at = wav.find("data", 12);
  if (at == std::string::npos) {
    return wav;
  }
  std::string out = wav.substr(0, at) + chunk + wav.substr(at);
  std::string size;
  // The file has grown, so the size at offset 4 is written again, as the new length less 8.
  PutLe32(size, std::uint32_t(out.size() - 8));
  out.replace(4, 4, size);
  return out;
}
