// The words for each way a call of sys.h can fail, the same on every system.
#include "sys/sys.h"

const char* SysFailureText(SysFailure failure) {
  // One row per failure, in the enum's order.
  static const char* const texts[] = {
      "no failure",
      "there is no such file or folder",
      "the file is read-only",
      "its folder is read-only",
      "the file system is mounted read-only",
      "the disk is full",
      "it is a folder, not a file",
      "its links go round in a loop",
      "it is a FIFO or a device, not a plain file",
      "the file system does not lock files",
      "another copy of the game holds its lock",
      "another copy of the game made it meanwhile",
      "the system refused it",
  };
  static_assert(sizeof texts / sizeof texts[0] == kSysOtherFailure + 1, "a text for every failure");
  return failure >= kSysOk && failure <= kSysOtherFailure ? texts[failure] : texts[kSysOtherFailure];
}
