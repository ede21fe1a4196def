// Opening the maker's web page: the opener runs directly (no shell) and the game does not wait
// for it; later frames collect its exit.
#include "app/web_page.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

extern char** environ;

namespace {
const char* opener_override = nullptr;  // set by tests only; lives for the whole run
std::vector<pid_t> running_openers;     // started and not yet collected; one per click at most
}  // namespace

void SetWebPageOpener(const char* opener) { opener_override = opener; }

void OpenWebPage() {
  // The arguments are copies: posix_spawnp takes them as non-const.
  std::string program = opener_override ? opener_override : kWebPageOpener;
  std::string address = kWebPageAddress;
  char* argv[] = {&program[0], &address[0], nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return;  // no opener on this system: the game goes on
  }
  running_openers.push_back(pid);
}

void ReapWebPageOpeners() {
  // An opener that ran its browser in the foreground may take as long as the browser; until it
  // ends it is asked again in every frame, never waited for.
  for (size_t i = 0; i < running_openers.size();) {
    int status = 0;
    const pid_t got = waitpid(running_openers[i], &status, WNOHANG);
    if (got == 0 || (got < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    running_openers.erase(running_openers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
