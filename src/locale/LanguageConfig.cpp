/*
 * Converts between languages, their two-letter names and the table's cells, and finds rows by id.
 * The enum, kNames, the switch in Text and the columns in CsvFields list the same languages, so a
 * new one must be added to each, along with kLanguageCount.
 */
#include "locale/LanguageConfig.h"

#include <array>
#include <cctype>

namespace {
// Indexed by the enum's value, so the order must match. A name left out would leave an empty entry
// at the end, which LanguageFromName would match to empty text.
constexpr std::array<std::string_view, kLanguageCount> kNames = {"CN", "US", "GB", "DE", "PT", "RU", "ES",
                                                                 "UA", "FR", "RO", "RS", "TR", "IT", "PL"};
}

std::string_view LanguageName(Language language) {
  int i = static_cast<int>(language);
  return i >= 0 && i < kLanguageCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<Language> LanguageFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view known = kNames[i];
    bool same = name.size() == known.size();
    for (size_t k = 0; same && k < name.size(); ++k) {
      // Only the input is upper-cased, as the known names are capitals already: "de" matches entry
      // 3, DE. The cast matters because toupper is undefined for negative char values.
      same = std::toupper(static_cast<unsigned char>(name[k])) == known[k];
    }
    if (same) return static_cast<Language>(i);
  }
  return std::nullopt;
}

const std::string* LanguageItem::Text(Language language) const {
  switch (language) {
    case Language::CN: return &CN;
    case Language::US: return &US;
    case Language::GB: return &GB;
    case Language::DE: return &DE;
    case Language::PT: return &PT;
    case Language::RU: return &RU;
    case Language::ES: return &ES;
    case Language::UA: return &UA;
    case Language::FR: return &FR;
    case Language::RO: return &RO;
    case Language::RS: return &RS;
    case Language::TR: return &TR;
    case Language::IT: return &IT;
    case Language::PL: return &PL;
  }
  return nullptr;
}

void LanguageItem::CsvFields(CsvFieldMap<LanguageItem>& m) {
  m.Field("id", &LanguageItem::id)
      .Field("CN", &LanguageItem::CN)
      .Field("US", &LanguageItem::US)
      .Field("GB", &LanguageItem::GB)
      .Field("DE", &LanguageItem::DE)
      .Field("PT", &LanguageItem::PT)
      .Field("RU", &LanguageItem::RU)
      .Field("ES", &LanguageItem::ES)
      .Field("UA", &LanguageItem::UA)
      .Field("FR", &LanguageItem::FR)
      .Field("RO", &LanguageItem::RO)
      .Field("RS", &LanguageItem::RS)
      .Field("TR", &LanguageItem::TR)
      .Field("IT", &LanguageItem::IT)
      .Field("PL", &LanguageItem::PL);
}

LanguageConfig::LanguageConfig(std::vector<LanguageItem> rows) : Language(std::move(rows)) {
  // emplace keeps the first of duplicate ids: for rows a, b, a the index holds a → 0 and b → 1.
  // Positions are stored, so Language must not be reordered afterwards.
  for (size_t i = 0; i < Language.size(); ++i) index_.emplace(Language[i].id, i);
}

const LanguageItem* LanguageConfig::Find(std::string_view id) const {
  auto it = index_.find(std::string(id));
  return it == index_.end() ? nullptr : &Language[it->second];
}
