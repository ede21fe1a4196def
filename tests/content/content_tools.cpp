// Shared helpers of the content tests: where the built tools are, running them, reading files.
#include "content/content_tools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/test_paths.h"

std::string ToolPath(const std::string& tool) {
  // This build's tools, else those of the build that made the data directory in use (a
  // sanitizer build reads the data of the ordinary build and builds no tools of its own).
  for (const std::string& bin : {BinaryDir() + "/tools/bin", DataDir() + "/../tools/bin"}) {
    std::string path = bin + "/tarrowby_" + tool;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return std::string();
}

namespace {
std::string Quote(const std::string& word) {
  std::string q = "'";
  for (char c : word) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}
}  // namespace

int RunTool(const std::string& tool, const std::vector<std::string>& args, std::string& output) {
  std::string command = Quote(ToolPath(tool));
  for (const std::string& a : args) command += " " + Quote(a);
  command += " 2>&1";
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* const kTwoBandSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
    "<rect x=\"0\" y=\"0\" width=\"4\" height=\"2\" fill=\"#ff0000\"/>"
    "<rect x=\"0\" y=\"2\" width=\"4\" height=\"2\" fill=\"#ff8000\" fill-opacity=\"0.5\"/>"
    "</svg>\n";
