// The language table, read by the game's table reader: every code id must have a real
// text in every language, with the same {n} placeholders, in the right script.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
    "string_backtorm", "string_progress_unsaved"};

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

TEST_F(LanguageTable, EveryCodeIdHasATextInEveryLanguage) {
  for (const auto& id : kCodeIds) {
    auto it = byId.find(id);
    ASSERT_NE(it, byId.end()) << id << " is missing";
    const auto& row = *it->second;
    for (size_t c = 1; c < row.size(); ++c)
      EXPECT_FALSE(row[c].empty()) << id << " is empty in " << kColumns[c];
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

}  // namespace
