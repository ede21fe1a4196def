// Opening the maker's web page: which program opens it. The opening itself is the platform's
// (app/platform_desktop.cpp starts the opener, app/platform_windows.cpp asks the shell).
#include "app/web_page.h"

namespace {
const char* opener_override = nullptr;  // set by tests only; lives for the whole run
}  // namespace

void SetWebPageOpener(const char* opener) { opener_override = opener; }

const char* WebPageOpener() { return opener_override; }
