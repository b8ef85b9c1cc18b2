#pragma once
// The engine's preferences store: a few int and text settings (mute switches, one-off flags).
//
// Static, like the engine's own: every call goes to the preferences table of the current world's
// database (StoreSystem), which opens on first use in the player's data folder. Sets are held with
// the save store's writes and committed with them; Save() commits at once and folds the journal
// into the main file. A value of the other kind under a key reads as the default, with a warning.
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
