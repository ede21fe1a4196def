// The non-game screens the frame loop draws while their flag is set.
#pragma once

void MenuScreen();
void SkillsScreen();
void CreditsScreen();
void HelpScreen();
