// Where the tests find the source tree, the build tree and a scratch folder of their own.
#pragma once

#include <string>
#include <vector>

std::string SourceDir();            // the project's source folder
std::string BinaryDir();            // the build folder
std::string DataDir();              // the built data directory (BinaryDir() + "/data")

// A fresh, empty folder under the build tree for one test process; removed and made anew on each
// call with the same name.
std::string ScratchDir(const std::string& name);

// Writes bytes to a file; returns false when it can't.
bool WriteTestFile(const std::string& path, const std::string& bytes);

// A whole file's bytes; empty when it can't be read.
std::string ReadTestFile(const std::string& path);

// The names in a folder, sorted, without "." and "..": what a write left behind.
std::vector<std::string> FolderEntries(const std::string& folder);
