// The data tools give the same bytes every time they run on the same sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_tools.h"
#include "support/test_paths.h"

namespace {

// Builds every tool-made data file into dir; false (with the tools' messages) on any failure.
bool BuildAll(const std::string& dir, std::string& messages) {
  const std::string content = SourceDir() + "/content";
  std::string out;
  bool ok = RunTool("packer", {content, content + "/pack_manifest.txt", dir}, out) == 0;
  messages += out;
  for (const char* layout : {"menu", "credits", "help_0", "skills", "interface"}) {
    // The tool call stands before "&& ok", so each layout is still compiled after an earlier
    // failure and its messages are kept. RunTool clears out on each call, which is why the text is
    // gathered in messages.
    ok = RunTool("layouts", {content, content + "/layouts/" + layout + ".txt",
                             dir + "/" + layout + ".gui"}, out) == 0 && ok;
    messages += out;
  }
  // This input is a system font outside the source tree, so the font file's bytes also depend on
  // the font installed on the machine.
  ok = RunTool("font", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", dir + "/font"}, out) == 0 && ok;
  messages += out;
  return ok;
}

TEST(ContentBuild, TwoRunsGiveIdenticalBytesAndMatchTheDataDirectory) {
  if (ToolPath("packer").empty() || ToolPath("layouts").empty() || ToolPath("font").empty()) {
    GTEST_SKIP() << "built without the data tools";
  }
  // Separate folders keep the second run from overwriting the first one's files before they are
  // compared.
  const std::string a = ScratchDir("content_repro_a"), b = ScratchDir("content_repro_b");
  std::string messages;
  ASSERT_TRUE(BuildAll(a, messages)) << messages;
  ASSERT_TRUE(BuildAll(b, messages)) << messages;
  for (const char* name : {"textures_pack.db", "textures_pack.pl", "menu.gui", "credits.gui",
                           "help_0.gui", "skills.gui", "interface.gui", "font"}) {
    SCOPED_TRACE(name);
    const std::string first = ReadBytes(a + "/" + name);
    // Needed before comparing: ReadBytes gives an empty string for a missing file, so two missing
    // files would count as equal.
    ASSERT_FALSE(first.empty());
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
    EXPECT_TRUE(first == ReadBytes(b + "/" + name)) << "two runs differ";
    EXPECT_TRUE(first == ReadBytes(DataDir() + "/" + name)) << "the data directory is out of date";
  }
}

}  // namespace
