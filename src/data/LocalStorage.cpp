/*
 * Forwards typed reads and writes to PlayerPrefs, and keeps 64-bit integers there as decimal text
 * by way of the string calls.
 */
#include "data/LocalStorage.h"

#include <charconv>

#include "engine/store/PlayerPrefs.h"

using engine::PlayerPrefs;

bool LocalStorage::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
void LocalStorage::Save() { PlayerPrefs::Save(); }
void LocalStorage::SetInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
int LocalStorage::GetInt(const std::string& key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void LocalStorage::SetString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }
std::string LocalStorage::GetString(const std::string& key, const std::string& defaultValue) {
  return PlayerPrefs::GetString(key, defaultValue);
}
void LocalStorage::SetLong(const std::string& key, int64_t value) { SetString(key, std::to_string(value)); }
int64_t LocalStorage::GetLong(const std::string& key, int64_t defaultValue) {
  if (!HasKey(key)) return defaultValue;
  std::string text = GetString(key, "");
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The parse must succeed and also end at the last character: "12x" stops at the x, and " 12" or
  // a number too large for 64 bits reports an error, so they give the default.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty() ? v : defaultValue;
}
