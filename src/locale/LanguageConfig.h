#pragma once
// The language table "CSV/Language": one row per text id, one column per language.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/CSVSerializer.h"

// The table's columns, in their order.
enum class Language : int { CN, US, GB, DE, PT, RU, ES, UA, FR, RO, RS, TR, IT, PL };
inline constexpr int kLanguageCount = 14;

// "DE" for Language::DE; empty for a value outside the enumeration.
std::string_view LanguageName(Language language);
// The language of a name such as "DE" or "de"; nullopt for an unknown name.
std::optional<Language> LanguageFromName(std::string_view name);

struct LanguageItem {
  std::string id;
  std::string CN, US, GB, DE, PT, RU, ES, UA, FR, RO, RS, TR, IT, PL;

  // The cell of a language; nullptr for a value outside the enumeration.
  const std::string* Text(Language language) const;
  static void CsvFields(CsvFieldMap<LanguageItem>& m);
};

struct LanguageConfig {
  std::vector<LanguageItem> Language;  // every row, in file order

  explicit LanguageConfig(std::vector<LanguageItem> rows);
  // The first row with this id, or nullptr.
  const LanguageItem* Find(std::string_view id) const;

 private:
  std::unordered_map<std::string, size_t> index_;  // id → first row
};
