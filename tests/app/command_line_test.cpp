// The command line read before GLUT: which arguments answer a question, which go on to GLUT (an
// option's value included, whatever it looks like) and which are refused, and with what words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

struct Case {
  std::vector<const char*> args;  // after the program's name
  CommandLineAction action;
  const char* problem;  // for a refusal
};

const Case kCases[] = {
    {{}, CommandLineAction::kPlay, ""},
    {{"--help"}, CommandLineAction::kHelp, ""},
    {{"--version"}, CommandLineAction::kVersion, ""},
    {{"-iconic", "-direct", "-indirect", "-gldebug", "-sync"}, CommandLineAction::kPlay, ""},
    {{"-display", ":1", "-geometry", "640x480+0+0"}, CommandLineAction::kPlay, ""},
    // A value is the option's, even when it looks like an option itself.
    {{"-display", "--help"}, CommandLineAction::kPlay, ""},
    {{"-geometry", "--bogus", "--version"}, CommandLineAction::kVersion, ""},
    // The first that decides wins.
    {{"-sync", "--version", "--help"}, CommandLineAction::kVersion, ""},
    {{"--bogus", "--help"}, CommandLineAction::kRefuse, "unknown option '--bogus'"},
    {{"--help", "--bogus"}, CommandLineAction::kHelp, ""},
    {{"-h"}, CommandLineAction::kRefuse, "unknown option '-h'"},
    {{"--help=all"}, CommandLineAction::kRefuse, "unknown option '--help=all'"},
    {{"-"}, CommandLineAction::kRefuse, "unknown option '-'"},
    {{"40"}, CommandLineAction::kRefuse, "unexpected argument '40'"},
    {{""}, CommandLineAction::kRefuse, "unexpected argument ''"},
    {{"-iconic", "-display"}, CommandLineAction::kRefuse, "the option -display needs a value"},
    {{"-geometry"}, CommandLineAction::kRefuse, "the option -geometry needs a value"},
};

TEST(CommandLine, EachArgumentListGetsItsAnswer) {
  for (const Case& c : kCases) {
    std::vector<const char*> argv = {"tarrowby"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string(" [") + a + "]";
    const CommandLine got = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(static_cast<int>(got.action), static_cast<int>(c.action)) << shown;
    EXPECT_EQ(got.problem, c.problem) << shown;
  }
}

TEST(CommandLine, AnswersWithTheirStatusAndPrintNothingForPlay) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(AnswerCommandLine({CommandLineAction::kPlay, ""}), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStdout();
  EXPECT_EQ(AnswerCommandLine({CommandLineAction::kVersion, ""}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), VersionText());

  testing::internal::CaptureStderr();
  EXPECT_EQ(AnswerCommandLine({CommandLineAction::kRefuse, "unknown option '-x'"}), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tarrowby: unknown option '-x'\nTry 'tarrowby --help' for what it takes.\n");
}

}  // namespace
