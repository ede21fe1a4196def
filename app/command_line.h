// The game's command line: --help and --version, GLUT's own options passed on, anything else refused.
#pragma once

#include <string>

enum class CommandLineAction {
  kPlay,     // open the window; GLUT takes its own options out of the arguments
  kHelp,     // print the usage and end with 0
  kVersion,  // print the version and end with 0
  kRefuse,   // say what is wrong and end with 2
};

struct CommandLine {
  CommandLineAction action = CommandLineAction::kPlay;
  std::string problem;  // for kRefuse: what is wrong, in a few words
};

// Reads the arguments after the program's name, before GLUT sees them. The first of --help,
// --version or a wrong argument decides; a GLUT option's value is never taken for an option.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// What --help prints: the options, the keys, where the record lives, the exit statuses.
std::string UsageText();

// What --version prints: the name and the version the build gave.
std::string VersionText();

// Carries out kHelp, kVersion and kRefuse on standard output or error and returns the exit
// status; for kPlay it prints nothing and returns -1.
int AnswerCommandLine(const CommandLine& line);
