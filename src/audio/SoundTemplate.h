#pragma once
// The built-in table of keyed sound effects that Common plays.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SoundTemplate {
  std::string key;
  std::string Name;  // one or more clip names separated by ":"
  std::string PlayMode;
  float Duration = 0.0f;
  float Delay = 0.0f;
  bool IsLoop = false;
  std::string MutexSoundID;         // keys separated by ","
  std::string MutexAndStopSoundID;  // keys separated by ","
  float Volume = 1.0f;

  static const std::map<std::string, SoundTemplate, std::less<>>& Dic();
  // Rows whose key starts with the keys joined by ":".
  static std::vector<SoundTemplate> Lis(std::initializer_list<std::string_view> keys);
  // The row of the keys joined by ":", if any.
  static std::optional<SoundTemplate> Tem(std::initializer_list<std::string_view> keys);
};
