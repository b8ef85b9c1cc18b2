#pragma once
// Deployment settings of the desktop build: assets/settings.json as shipped, overlaid key by key by
// settings.json in the player's data folder. Values are read by key with a default; secrets among
// them are never written to the log.
#include <string>
#include <string_view>

namespace SettingsFile {

// Reads both files again (start-up, and tests that change the data folder's file).
void Reload(const std::string& dataDir);
// True when either file sets the key (to any value).
bool Has(std::string_view key);
int Int(std::string_view key, int fallback);
bool Bool(std::string_view key, bool fallback);
std::string String(std::string_view key, const std::string& fallback);

}  // namespace SettingsFile
