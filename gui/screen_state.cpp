// The screens' state for the whole run.
#include "gui/screen_state.h"

ScreenState screens;
