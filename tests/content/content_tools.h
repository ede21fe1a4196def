// Shared helpers of the content tests: where the built tools are, running them, reading files.
#pragma once

#include <string>
#include <vector>

// Path of a data tool ("packer", "layouts", "font") of this build, else of the build that made
// the data directory in use; empty when neither has the data tools.
std::string ToolPath(const std::string& tool);

// Runs a tool with arguments (each passed as one word); returns its exit status and fills output
// with what it printed on both streams.
int RunTool(const std::string& tool, const std::vector<std::string>& args, std::string& output);

// A file's whole contents; empty when it can't be read.
std::string ReadBytes(const std::string& path);

// A 4 x 4 picture whose top half is opaque red and whose bottom half is orange at half opacity:
// it shows whether rows come out bottom first and whether colours are un-premultiplied.
extern const char* const kTwoBandSvg;
