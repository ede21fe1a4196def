// Reading a whole data file into memory, growing only as far as the file really goes.
#pragma once

#include <cstdio>
#include <vector>

// Appends every byte left in `file` to `bytes`; false when a read error stopped it.
bool ReadWholeFile(std::FILE* file, std::vector<unsigned char>& bytes);
