// The player's settings kept across runs, "settings.bin" beside "dat.bin": for now whether sound is off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The settings a run starts with and keeps.
struct Settings {
  bool muted = false;  // all sound off (the m key)
};

// The file: 4 bytes, little-endian, one bit a setting (bit 0: muted); the other bits are kept
// clear. Fewer than 4 bytes give the defaults, as a missing file does.
Settings ParseSettings(const unsigned char* bytes, std::size_t size);
void SettingsBytes(const Settings& settings, unsigned char bytes[4]);

// Where they are kept: "settings.bin" in the record's folder (game/record_file.h).
std::string SettingsPath();
// The kept settings, or the defaults when there are none or they can't be read (silently).
Settings ReadSettings();
// Stores the settings in one atomic store, without waiting for the disk (the m key's frame makes
// it), then the browser copies the folder into its store.
// False when they could not be kept (the run goes on with them).
bool StoreSettings(const Settings& settings);
