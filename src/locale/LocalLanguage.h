#pragma once
// A coarse system-language code that picks language variants of object templates. Only three
// codes are told apart: 10 (English, the default), 15 (German) and 28 (Portuguese).
#include <string>
#include <string_view>

class LocalLanguage {
 public:
  static inline int Language = 10;

  // "german" for 15, "portuguese" for 28, "english" for every other code.
  static std::string GetLanguage();
  static void SetLanguage(int language) { Language = language; }
  // The template's path inside the folder of its language variant: "zh-German/" + path for 15.
  static std::string GetTemplateLanguageFilePath(std::string_view fileFullPath);
};
