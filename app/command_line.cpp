// The game's command line, read before GLUT opens anything: a question about the game (--help,
// --version) or a mistyped option is answered without a window.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "tarrowby_settings.h"

namespace {

// GLUT's own options, which it takes out of the arguments itself; the first two take a value.
struct GlutOption {
  const char* name;
  bool takes_value;
};
const GlutOption kGlutOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-iconic", false}, {"-direct", false},
    {"-indirect", false}, {"-gldebug", false}, {"-sync", false},
};

// The keys, as the help screen and the manual page give them.
const char* const kKeys[][2] = {
    {"r", "the move tool"},
    {"g", "the build tool"},
    {"b", "the sacrifice tool (bait)"},
    {"w", "full screen, or a 640 x 480 window"},
    {"Esc", "in the game: the main menu (the game goes on from there); help, shop, credits: close"},
    {"m", "all sound off, and on again"},
};

// The whole argument must match, case included, so "-geometry=640x480" is not found and ends up
// refused. The pointer returned leads into the constant table, so it stays valid for the whole run
// and nobody frees it.
const GlutOption* FindGlutOption(const char* arg) {
  for (const GlutOption& option : kGlutOptions) {
    if (std::strcmp(arg, option.name) == 0) return &option;
  }
  return nullptr;
}

}  // namespace

// One pass from left to right, stopping at the first argument that settles the action: "-sync
// --help --bogus" gives kHelp, and "--bogus --help" gives kRefuse.
CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    // A null entry is read as an empty string, since strcmp needs a real one; it matches no option
    // and is refused as an unexpected argument.
    const char* arg = argv[i] ? argv[i] : "";
    if (std::strcmp(arg, "--help") == 0) {
      line.action = CommandLineAction::kHelp;
      return line;
    }
    if (std::strcmp(arg, "--version") == 0) {
      line.action = CommandLineAction::kVersion;
      return line;
    }
    if (const GlutOption* option = FindGlutOption(arg)) {
      if (option->takes_value) {
        // Checked before the skip below, so that a value option at the very end is refused and the
        // index doesn't run past the arguments.
        if (i + 1 >= argc || !argv[i + 1]) {
          line.action = CommandLineAction::kRefuse;
          line.problem = std::string("the option ") + arg + " needs a value";
          return line;
        }
        // Steps over the value unread: in "-display --help" the second word is the display's name
        // and no help is asked for.
        ++i;
      }
      continue;
    }
    line.action = CommandLineAction::kRefuse;
    line.problem = arg[0] == '-' ? std::string("unknown option '") + arg + "'"
                                 : std::string("unexpected argument '") + arg + "'";
    return line;
  }
  // Reached with no arguments or with GLUT options alone; the action is still the default, kPlay.
  return line;
}

std::string UsageText() {
  std::string text =
      "Usage: tarrowby [--help | --version] [GLUT options]\n"
      "\n"
      "Tarrowby, a small real-time strategy game of rabbits, carrots and eagles, played with the\n"
      "mouse. It starts full screen.\n"
      "\n"
      "Options:\n"
      "  --help       print this and end\n"
      "  --version    print the version and end\n"
      "  -display DISPLAY, -geometry WxH+X+Y, -iconic, -direct, -indirect, -gldebug, -sync\n"
      "               GLUT's own, as for every GLUT program\n"
      "\n"
      "Keys (lower case):\n";
  for (const auto& key : kKeys) {
    // Room for 95 characters and the terminator. The Esc row already takes 93 with its newline;
    // snprintf would cut a longer one and lose the line break.
    char row[96];
    std::snprintf(row, sizeof row, "  %-5s %s\n", key[0], key[1]);
    text += row;
  }
  text +=
      "\n"
      "Your record (the best score) is the file dat.bin in $XDG_DATA_HOME/tarrowby, that is\n"
      "~/.local/share/tarrowby unless XDG_DATA_HOME is set. When that folder can't be made or\n"
      "written, you still play, but the record is not kept.\n"
      "\n"
      "Exit status: 0 when the game ends; 1 to 11 when one of its sounds can't be read; 2 for a\n"
      "wrong option; from the tarrowby command also 66 when the game or its data is missing, and\n"
      "73 when there is no folder at all to run the game in (not even a temporary one).\n"
      "\n"
      "Web page: " TARROWBY_HOMEPAGE "\n";
  return text;
}

// The literals are joined at compile time, so TARROWBY_VERSION has to be a string literal.
std::string VersionText() { return "tarrowby " TARROWBY_VERSION "\n"; }

int AnswerCommandLine(const CommandLine& line) {
  switch (line.action) {
    case CommandLineAction::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLineAction::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLineAction::kRefuse:
      std::fprintf(stderr, "tarrowby: %s\nTry 'tarrowby --help' for what it takes.\n",
                   line.problem.c_str());
      // The usage text promises this status for a wrong option; change both together.
      return 2;
    case CommandLineAction::kPlay:
      break;
  }
  // No exit status used here is negative, so the caller can tell "go on and play" from an answer
  // already given.
  return -1;
}
