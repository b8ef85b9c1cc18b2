#pragma once
// A small text table built into the game: texts that replace the "@"-named labels of plain
// (not language-specific) object templates. Only German has rows.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StringsTemplate {
  std::string key;
  int fontSize = 0;  // 0: keep the label's own size
  std::string text;

  // For the current template language (LocalLanguage).
  static const std::map<std::string, StringsTemplate, std::less<>>& Dic();
  static std::vector<StringsTemplate> Lis(std::initializer_list<std::string_view> keys);
  static std::optional<StringsTemplate> Tem(std::initializer_list<std::string_view> keys);

  // For a coarse template language by name ("english", "german", "portuguese").
  static const std::map<std::string, StringsTemplate, std::less<>>& Dic(std::string_view language);
  // Rows whose key starts with the keys joined by ":".
  static std::vector<StringsTemplate> Lis(std::string_view language, std::initializer_list<std::string_view> keys);
  // The row of the keys joined by ":", if any.
  static std::optional<StringsTemplate> Tem(std::string_view language, std::initializer_list<std::string_view> keys);
};
