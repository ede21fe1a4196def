// What the game benchmarks share: the real game started once in a window, in a folder of links to the data.
#pragma once

#include <string>

// The built data folder: TARROWBY_DATA_DIR, or the build's data next to the bench folder.
std::string BenchDataFolder();

// The project's source folder (for the recorded replay cases).
std::string BenchSourceFolder();

// Opens a window of width x height, enters a fresh folder of links to the data (without the
// record file, so the game's "dat.bin" starts afresh and stays out of the data folder; the folder
// is removed at exit) and runs the game's start-up there. With real_sound the default OpenAL
// device is opened as the game opens it and every sound really plays; otherwise nothing plays.
// False when there is no data. Runs once per process; later calls return the first result.
bool StartGameOnce(int width, int height, bool real_sound);
