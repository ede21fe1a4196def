// What the pack fuzz targets share: packs opened from memory, with the pack's messages silenced.
#pragma once

#include "assets/pack_database.h"

inline void DiscardPackMessage(const char*) {}

// Every refused read reports a message; thousands a second would only slow the fuzzer down.
inline void SilencePackMessages() { SetDatabaseErrorSink(DiscardPackMessage); }
