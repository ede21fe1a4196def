// The browser's folders: the data packed at the file system's root, the player's files in the folder the page glue mirrors into IndexedDB.
#include "sys/sys.h"

// app/web/browser.js mounts this folder on the browser's store before main runs and copies it back
// after every record written.
const char* SysPlayerFolder() { return "/record/"; }

const char* SysDataFolder() { return ""; }
