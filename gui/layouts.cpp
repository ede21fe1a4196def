// The five screen layouts: empty until start-up loads them, then dressed by start-up and the screens.
#include "gui/layouts.h"

GUILab menu;
GUILab credits;
GUILab helps;
GUILab skills;
GUILab gui;
