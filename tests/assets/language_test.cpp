// The language table, read by the game's table reader: every code id must have a real
// text in every language, with the same {n} placeholders, in the right script, and each column
// must say each of the game's concepts with the one word docs/glossary.md gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/CSVSerializer.h"
#include "engine/core/Assets.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

const std::vector<std::string> kColumns = {"id", "CN", "US", "GB", "DE", "PT", "RU", "ES",
                                           "UA", "FR", "RO", "RS", "TR", "IT", "PL"};

// The ids the game's code looks up.
const std::vector<std::string> kCodeIds = {
    "string_country_name_zh", "string_country_code", "string_money_symbol", "string_gems_up",
    "string_auto_up", "string_atk_up", "string_rate_up", "string_free_up", "string_store_up",
    "string_redeem_up", "sting_check_in_up", "string_luxury_bok_up", "string_levelup_more_up",
    "string_now_cannon_up", "string_level_short", "string_bonus", "string_recycle", "string_get",
    "string_get_x4", "string_get_score", "string_get_congratulations", "string_ads_get",
    "string_not_now", "string_level_bonus", "string_score_notenough", "string_max_level_merge",
    "string_no_position", "string_finish_stage", "string_finish_levle", "string_no_ads_times",
    "string_no_ad", "string_no_ad_complete", "string_outof_gems", "string_current_gems",
    "string_continue", "string_level_complete", "string_outof_keys", "string_ads_times",
    "string_unlock_tank", "string_low_price_tank", "string_outof_sp", "string_level_reward_tips",
    "string_backtorm", "string_progress_unsaved", "string_level_title", "string_level_cash_tip"};

// Code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::vector<char32_t>> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) return std::nullopt;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (cont & 0x3F);
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

bool IsCjk(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF); }
bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }

// The {n} placeholders of a text, in order; a stray brace shows up as "?".
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') found.insert("?");
    if (text[i] != '{') continue;
    size_t close = text.find('}', i);
    std::string inside = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
    bool digits = !inside.empty() && std::all_of(inside.begin(), inside.end(), ::isdigit);
    found.insert(digits ? inside : "?");
    if (close != std::string::npos) i = close;
  }
  return found;
}

// Lower case for the letters the table's languages use. Turkish I, İ, ı and i all fold to i, so a
// Turkish capital matches its small form whichever dot it has.
char32_t Fold(char32_t c) {
  if (c == U'I' || c == 0x130 || c == 0x131) return U'i';
  if (c >= U'A' && c <= U'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return oddPairs ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
  }
  if (c >= 0x218 && c <= 0x21B) return c % 2 == 0 ? c + 1 : c;  // Ș Ț
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x490 && c <= 0x4BF) return c % 2 == 0 ? c + 1 : c;  // Ґ and friends
  return c;
}

std::u32string Folded(std::string_view text) {
  std::u32string out;
  for (char32_t c : Decode(text).value_or(std::vector<char32_t>{})) out.push_back(Fold(c));
  return out;
}

bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0xC0; }

// The words of a folded text; a hyphen or an apostrophe ends a word.
std::vector<std::u32string> Words(const std::u32string& text) {
  std::vector<std::u32string> words(1);
  for (char32_t c : text) {
    if (IsLetter(c) && c != 0x2019) words.back().push_back(c);
    else if (!words.back().empty()) words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// One form of a term: folded, and whether it is a stem ("объедин…") that takes endings.
struct Form {
  std::u32string text;
  bool stem = false;
};

// Glossary terms: concept → column → forms. GB uses the US forms.
using Glossary = std::map<std::string, std::map<std::string, std::vector<Form>>>;

std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// The table of docs/glossary.md whose header starts with "concept".
Glossary ReadGlossary(std::string& error) {
  std::ifstream file(std::string(BB_SOURCE_DIR) + "/docs/glossary.md");
  if (!file) {
    error = "docs/glossary.md cannot be read";
    return {};
  }
  Glossary glossary;
  std::vector<std::string> header;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("|", 0) != 0) {
      if (!header.empty() && !glossary.empty()) break;
      continue;
    }
    std::vector<std::string> cells = Cells(line);
    if (header.empty()) {
      if (!cells.empty() && cells[0] == "concept") header = cells;
      continue;
    }
    if (cells.empty() || cells[0].rfind("---", 0) == 0) continue;
    if (cells.size() != header.size()) {
      error = "glossary row \"" + cells[0] + "\" has " + std::to_string(cells.size()) + " cells, the header " +
              std::to_string(header.size());
      return {};
    }
    for (size_t c = 1; c < cells.size(); ++c) {
      std::stringstream forms(cells[c]);
      for (std::string form; std::getline(forms, form, ',');) {
        form = Trim(form);
        const std::string ellipsis = "…";
        Form f;
        if (form.size() > ellipsis.size() && form.compare(form.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0) {
          f.stem = true;
          form.resize(form.size() - ellipsis.size());
        }
        f.text = Folded(form);
        if (!f.text.empty()) glossary[cells[0]][header[c]].push_back(f);
      }
    }
  }
  if (glossary.empty()) error = "docs/glossary.md has no table headed \"concept\"";
  return glossary;
}

bool Uses(const std::u32string& text, const std::vector<Form>& forms) {
  return std::any_of(forms.begin(), forms.end(), [&](const Form& f) { return text.find(f.text) != std::u32string::npos; });
}

std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

class LanguageTable : public ::testing::Test {
 protected:
  void SetUp() override {
    auto text = engine::Assets::ReadText("CSV/Language.csv");
    ASSERT_TRUE(text) << "CSV/Language.csv not found under the asset roots";
    table = CSVSerializer::ParseCSV(*text);
    ASSERT_GE(table.size(), 2u);
    for (size_t r = 1; r < table.size(); ++r) byId[table[r][0]] = &table[r];
  }
  Table table;
  std::map<std::string, const std::vector<std::string>*> byId;
};

TEST_F(LanguageTable, EveryRowHasAllFifteenColumnsSortedByUniqueId) {
  EXPECT_EQ(table[0], kColumns);
  for (size_t r = 1; r < table.size(); ++r) {
    EXPECT_EQ(table[r].size(), kColumns.size()) << "row " << r << " (" << table[r][0] << ")";
    if (r > 1) {
      EXPECT_LT(table[r - 1][0], table[r][0]) << "ids out of order or repeated";
    }
  }
}

TEST_F(LanguageTable, EveryCodeIdIsThereAndNoCellIsEmpty) {
  for (const auto& id : kCodeIds) EXPECT_TRUE(byId.count(id)) << id << " is missing";
  for (const auto& [id, row] : byId) {
    for (size_t c = 1; c < row->size(); ++c) EXPECT_FALSE((*row)[c].empty()) << id << " is empty in " << kColumns[c];
  }
}

TEST_F(LanguageTable, PlaceholdersAreTheSameInEveryLanguage) {
  for (const auto& [id, row] : byId) {
    auto expected = Placeholders((*row)[2]);  // US
    EXPECT_EQ(expected.count("?"), 0u) << id << " has a malformed placeholder in US";
    for (size_t c = 1; c < row->size(); ++c)
      EXPECT_EQ(Placeholders((*row)[c]), expected) << id << " in " << kColumns[c];
  }
}

// Catches a column copied from English or typed in the wrong alphabet: Chinese must be in Chinese
// characters, Russian and Ukrainian in Cyrillic, Serbian and the rest in Latin letters.
TEST_F(LanguageTable, EachLanguageIsWrittenInItsOwnScript) {
  for (size_t c = 1; c < kColumns.size(); ++c) {
    const std::string& lang = kColumns[c];
    int rows = 0, native = 0, copiedFromUs = 0;
    for (const auto& [id, row] : byId) {
      auto cps = Decode((*row)[c]);
      ASSERT_TRUE(cps) << id << " in " << lang << " is not valid UTF-8";
      if (id == "string_country_name_zh") continue;  // Chinese in every column by definition
      if (id == "string_game_name") continue;        // a brand: Latin everywhere but in Chinese
      bool hasLetters = std::any_of(cps->begin(), cps->end(), [](char32_t ch) { return ch >= 'A'; });
      if (!hasLetters) continue;  // symbols and codes
      ++rows;
      bool cjk = std::any_of(cps->begin(), cps->end(), IsCjk);
      bool cyrillic = std::any_of(cps->begin(), cps->end(), IsCyrillic);
      if (lang == "CN") native += cjk;
      else if (lang == "RU" || lang == "UA") native += cyrillic;
      else native += !cjk && !cyrillic;
      if (lang != "US" && lang != "GB" && (*row)[c] == (*row)[2]) ++copiedFromUs;
    }
    if (lang == "CN" || lang == "RU" || lang == "UA") {
      EXPECT_GE(native, rows - 1) << lang;  // the country code stays Latin
    } else {
      EXPECT_EQ(native, rows) << lang;
    }
    EXPECT_LE(copiedFromUs * 5, rows) << lang << " looks copied from US";
  }
}

// Each concept of the glossary, wherever English names it, is named in every column with that column's
// word for it: "merge" never becomes "create", the score is "points" everywhere.
TEST_F(LanguageTable, EveryColumnNamesAConceptWithItsGlossaryWord) {
  std::string error;
  Glossary glossary = ReadGlossary(error);
  ASSERT_TRUE(error.empty()) << error;
  for (const auto& [term, columns] : glossary) {
    ASSERT_TRUE(columns.count("US")) << term << " has no English term";
    for (size_t c = 1; c < kColumns.size(); ++c) {
      if (kColumns[c] == "GB") continue;
      EXPECT_TRUE(columns.count(kColumns[c])) << term << " has no term in " << kColumns[c];
    }
    const std::vector<Form>& english = columns.at("US");
    for (const auto& [id, row] : byId) {
      if (!Uses(Folded((*row)[2]), english)) continue;
      for (size_t c = 1; c < kColumns.size(); ++c) {
        const std::string& lang = kColumns[c];
        auto forms = columns.find(lang == "GB" ? "US" : lang);
        if (forms == columns.end()) continue;
        EXPECT_TRUE(Uses(Folded((*row)[c]), forms->second))
            << id << " in " << lang << " (\"" << (*row)[c] << "\") does not say " << term << " with the glossary's word";
      }
    }
  }
}

// An English word of the glossary (more than three letters) left in another column is a missed
// translation, unless that column's own term is the same word ("Boss", "Level" in German).
TEST_F(LanguageTable, NoColumnKeepsAnEnglishWordTheGlossaryTranslates) {
  std::string error;
  Glossary glossary = ReadGlossary(error);
  ASSERT_TRUE(error.empty()) << error;
  for (const auto& [term, columns] : glossary) {
    for (const Form& english : columns.at("US")) {
      for (const std::u32string& word : Words(english.text)) {
        if (word.size() <= 3) continue;
        for (size_t c = 1; c < kColumns.size(); ++c) {
          const std::string& lang = kColumns[c];
          if (lang == "US" || lang == "GB" || !columns.count(lang)) continue;
          const std::vector<Form>& own = columns.at(lang);
          bool ownWord = std::any_of(own.begin(), own.end(),
                                     [&](const Form& f) { return f.text.find(word) != std::u32string::npos; });
          if (ownWord) continue;
          for (const auto& [id, row] : byId) {
            for (const std::u32string& w : Words(Folded((*row)[c]))) {
              bool english_word = english.stem ? w.rfind(word, 0) == 0 : w == word;
              EXPECT_FALSE(english_word) << id << " in " << lang << " keeps the English \"" << Utf8(w) << "\" ("
                                         << term << ")";
            }
          }
        }
      }
    }
  }
}

}  // namespace
