// The non-game screens the frame loop draws while their flag is set.
#pragma once

#include "gui/input_state.h"

// Each draws its layout and acts on the frame's input.
void MenuScreen(const InputSnapshot& in);
void SkillsScreen(const InputSnapshot& in);
void CreditsScreen(const InputSnapshot& in);
void HelpScreen(const InputSnapshot& in);
