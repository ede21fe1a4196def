// The active screen and the cursor picture of this frame.
#include "gui/screen_state.h"

bool show_menu = true;
bool show_skills = false;
bool show_credits = false;
bool show_helps = false;
unsigned int cursor = 0;
