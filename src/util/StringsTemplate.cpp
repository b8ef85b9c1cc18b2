/*
 * Looks up built-in texts by language and key. Lis and Tem join their key parts with ":" and
 * search the table that Dic picks, by prefix or by exact match; the overloads without a language
 * first ask LocalLanguage for it. Tables are built once and handed out by reference, while rows
 * are returned as copies.
 */
#include "util/StringsTemplate.h"

#include "locale/LocalLanguage.h"

namespace {
using Table = std::map<std::string, StringsTemplate, std::less<>>;

std::string Join(std::initializer_list<std::string_view> keys) {
  std::string out;
  for (std::string_view k : keys) {
    if (!out.empty()) out.push_back(':');
    out.append(k);
  }
  return out;
}
}  // namespace

const Table& StringsTemplate::Dic(std::string_view language) {
  static const Table german = [] {
    Table t;
    for (StringsTemplate row : {StringsTemplate{"@10000", 0, "Shop"}, StringsTemplate{"@10001", 0, "Frei"}}) {
      // Copied out first, because the row that holds the key is moved in the next call.
      std::string key = row.key;
      t.emplace(std::move(key), std::move(row));
    }
    return t;
  }();
  static const Table none;
  // Other languages share the empty table, so Lis finds no rows and Tem gives nullopt.
  return language == "german" ? german : none;
}

std::vector<StringsTemplate> StringsTemplate::Lis(std::string_view language, std::initializer_list<std::string_view> keys) {
  const std::string prefix = Join(keys);
  std::vector<StringsTemplate> out;
  for (const auto& [key, row] : Dic(language)) {
    if (key.starts_with(prefix)) out.push_back(row);
  }
  return out;
}

std::optional<StringsTemplate> StringsTemplate::Tem(std::string_view language, std::initializer_list<std::string_view> keys) {
  const Table& table = Dic(language);
  auto it = table.find(Join(keys));
  if (it == table.end()) return std::nullopt;
  return it->second;
}

const Table& StringsTemplate::Dic() { return Dic(LocalLanguage::GetLanguage()); }

std::vector<StringsTemplate> StringsTemplate::Lis(std::initializer_list<std::string_view> keys) {
  return Lis(LocalLanguage::GetLanguage(), keys);
}

std::optional<StringsTemplate> StringsTemplate::Tem(std::initializer_list<std::string_view> keys) {
  return Tem(LocalLanguage::GetLanguage(), keys);
}
