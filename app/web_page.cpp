// Opening the maker's web page: the opener runs directly (no shell), and the frame waits for it.
#include "app/web_page.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace {
const char* opener_override = nullptr;  // set by tests only; lives for the whole run
}  // namespace

void SetWebPageOpener(const char* opener) { opener_override = opener; }

void OpenWebPage() {
  // The arguments are copies: posix_spawnp takes them as non-const.
  std::string program = opener_override ? opener_override : kWebPageOpener;
  std::string address = kWebPageAddress;
  char* argv[] = {&program[0], &address[0], nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return;  // no opener on this system: nothing to wait for
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}
