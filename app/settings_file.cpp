// The settings file: its 4 bytes, read at start-up, stored whole whenever a setting changes.
#include "app/settings_file.h"

#include <string>
#include <vector>

#include "assets/little_endian.h"
#include "game/record_file.h"
#include "game/save_file.h"
#include "sys/sys.h"

namespace {
constexpr std::uint32_t kMutedBit = 1u << 0;
constexpr std::size_t kSettingsSize = 4;
// A longer file (of a later version, say) is read for its first 4 bytes; one past this is not ours.
constexpr std::size_t kSettingsLimit = 4096;
}  // namespace

Settings ParseSettings(const unsigned char* bytes, std::size_t size) {
  Settings s;
  if (size < kSettingsSize) return s;
  s.muted = (GetLE32(bytes) & kMutedBit) != 0;
  return s;
}

void SettingsBytes(const Settings& settings, unsigned char bytes[4]) {
  PutLE32(bytes, settings.muted ? kMutedBit : 0u);
}

std::string SettingsPath() { return PathBesideRecord("settings.bin"); }

Settings ReadSettings() {
  SysClearLeftovers(SettingsPath().c_str());
  std::vector<unsigned char> bytes;
  if (!ReadSmallFile(SettingsPath(), kSettingsLimit, &bytes).ok) return Settings();
  return ParseSettings(bytes.data(), bytes.size());
}

bool StoreSettings(const Settings& settings) {
  unsigned char bytes[kSettingsSize];
  SettingsBytes(settings, bytes);
  SysFailure why = kSysOk;
  if (!SysStoreFile(SettingsPath().c_str(), bytes, sizeof bytes, &why, kSysStoreNoWait)) return false;
  if (record_written) record_written();
  return true;
}
