// The desktop's folders: the launcher runs the game in the player's folder, with the data linked into it.
#include "sys/sys.h"

const char* SysPlayerFolder() { return ""; }

const char* SysDataFolder() { return ""; }
