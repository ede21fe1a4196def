// Reading a whole data file into memory in fixed-size chunks.
#include "assets/whole_file.h"

bool ReadWholeFile(std::FILE* file, std::vector<unsigned char>& bytes) {
  unsigned char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return !std::ferror(file);
}
