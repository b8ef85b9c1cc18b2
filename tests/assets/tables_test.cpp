// The shipped balance tables: the columns the game reads, the row counts, numbers where numbers belong
// (big values as plain digit strings), health and damage that only grow with the level, and reward
// lists the reward reader takes entry by entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "config/CSVSerializer.h"
#include "engine/core/Assets.h"

namespace {

// Each entry of widths belongs to the row at the same index. It keeps the raw cell count because
// the name-keyed map cannot show a surplus cell, so the two vectors must grow together.
struct Table {
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> rows;  // by column name
  std::vector<size_t> widths;                            // cells in each row
};

// A file holding just a header loads with zero rows, which the per-row loops below would pass
// without checking anything; the row counts in EveryTableHasItsColumnsAndRows catch that case.
std::optional<Table> Load(const std::string& name) {
  auto text = engine::Assets::ReadText("CSV/" + name + ".csv");
  if (!text) return std::nullopt;
  auto cells = CSVSerializer::ParseCSV(*text);
  if (cells.empty()) return std::nullopt;
  Table t;
  t.header = cells.front();
  for (size_t r = 1; r < cells.size(); ++r) {
    std::map<std::string, std::string> row;
    // Cells past the header's end are dropped and a short row simply lacks its last keys, so
    // neither case reads out of bounds.
    for (size_t c = 0; c < cells[r].size() && c < t.header.size(); ++c) row[t.header[c]] = cells[r][c];
    t.rows.push_back(std::move(row));
    t.widths.push_back(cells[r].size());
  }
  return t;
}

// A non-negative decimal integer of any length, without sign, separators, exponent or leading zeros.
bool IsDigits(const std::string& s) { return std::regex_match(s, std::regex("0|[1-9][0-9]*")); }
// Admits a minus sign, so callers that need a lower bound check it separately after converting.
bool IsInt(const std::string& s) { return std::regex_match(s, std::regex("-?(0|[1-9][0-9]*)")); }
// Takes "12" and "0.5" but not ".5", "5.", "-1" or "1e6". The tests assert it before std::stod,
// which would throw on text that holds no number.
bool IsNumber(const std::string& s) { return std::regex_match(s, std::regex("(0|[1-9][0-9]*)(\\.[0-9]+)?")); }

// Compares two digit strings as integers: negative, zero or positive.
int CompareDigits(const std::string& a, const std::string& b) {
  // With no leading zeros the longer string is the larger number, and at equal length text order
  // is numeric order: "99" against "100" gives -1 by size alone. This works for values too big for
  // any integer type, but both strings must have passed IsDigits, since "007" would rank above
  // "12".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

struct Reward {
  int type;
  double amount;
};

// Every entry of a reward list braced as {type#amount}; nullopt when any entry is not (the game would
// silently skip it, which is never what a designer meant).
std::optional<std::vector<Reward>> ParseRewards(const std::string& list) {
  // Group 1 is the type and group 2 the whole amount with its fraction, so "{1#0.5}" yields 1 and
  // 0.5. An entry cannot contain a comma, which is why the list can be split on commas first.
  static const std::regex entry("\\{(0|[1-9][0-9]*)#((0|[1-9][0-9]*)(\\.[0-9]+)?)\\}");
  std::vector<Reward> out;
  size_t start = 0;
  // The comparison must include equality so that an empty last piece is still examined.
  // "{0#5000}," has 9 characters and leaves start at 9; the piece is then empty, fails the match
  // and rejects the list. An empty list is rejected the same way.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::smatch m;
    if (!std::regex_match(piece, m, entry)) return std::nullopt;
    out.push_back({std::stoi(m[1]), std::stod(m[2])});
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool Whole(double x) { return x == std::floor(x); }

// Chips in reward lists travel as single-precision floats and are read back from their decimal text,
// so they must be whole numbers a float holds exactly.
bool FloatExactWhole(double x) { return Whole(x) && x < 16777216.0; }

void ExpectGoodRewards(const std::vector<Reward>& list, const std::string& where) {
  for (const auto& r : list) {
    // ParseRewards admits no minus sign, so the first test means types 0 to 2.
    EXPECT_TRUE(r.type <= 2 || (r.type >= 10 && r.type <= 20)) << where << ": unknown reward type " << r.type;
    EXPECT_GT(r.amount, 0) << where;
    // Type 1 may pay a fraction such as 0.5; an amount of 0.5 in any other type fails.
    if (r.type != 1) {
      EXPECT_TRUE(FloatExactWhole(r.amount)) << where << ": type " << r.type << " amount " << r.amount;
    }
  }
}

// Keyed by file name without extension. Headers are compared as whole vectors, so column order
// counts too, and a table added here also needs an entry in minRows, whose at() throws on an
// unknown name.
const std::map<std::string, std::vector<std::string>> kColumns = {
    {"TankDataConfig", {"level", "name", "damage", "damageUI", "shootSpeed", "shootSpeedUI", "box_level"}},
    {"LevelConfig", {"level", "health_mini", "health_max", "boss", "max_usd", "brick_row"}},
    {"OutputLevelConfig", {"level", "mReward", "bossReward"}},
    {"OutputMergeConfig", {"level", "output"}},
    {"EliteConfig", {"index", "level", "coins", "tokens", "health"}},
    {"CheckInConfig", {"type", "amount"}},
};

}  // namespace

TEST(Tables, RewardListGrammar) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The trailing-space case fails because pieces are not trimmed before matching.
  const Case cases[] = {
      {"{0#5000}", true},           {"{0#5000},{1#0.5},{2#1}", true}, {"{12#10}", true},
      {"", false},                  {"{0#5000},", false},             {"0#5000", false},
      {"{0#5000} ", false},         {"{0#1e6}", false},               {"{-1#5}", false},
      {"{0#}", false},              {"{0#5000}{1#1}", false},         {"{0;5000}", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRewards(c.text).has_value(), c.ok) << c.text;
}

TEST(Tables, EveryTableHasItsColumnsAndRows) {
  const std::map<std::string, size_t> minRows = {{"TankDataConfig", 60}, {"LevelConfig", 60},
                                                 {"OutputLevelConfig", 60}, {"OutputMergeConfig", 60},
                                                 {"EliteConfig", 1},      {"CheckInConfig", 14}};
  for (const auto& [name, columns] : kColumns) {
    auto t = Load(name);
    ASSERT_TRUE(t) << "CSV/" << name << " is missing or empty";
    EXPECT_EQ(t->header, columns) << name;
    EXPECT_GE(t->rows.size(), minRows.at(name)) << name;
    for (size_t r = 0; r < t->rows.size(); ++r) {
      EXPECT_EQ(t->widths[r], columns.size()) << name << " row " << r + 1 << " has a missing or extra cell";
      // The header is not in rows, so rows[0] must say level "1". EliteConfig is exempt because
      // its levels may skip numbers, and CheckInConfig has no level column.
      if (t->rows[r].count("level") && name != "EliteConfig") {
        EXPECT_EQ(t->rows[r].at("level"), std::to_string(r + 1)) << name << ": rows are found by position";
      }
    }
  }
  // Tables read by position for levels 1-60 hold exactly those; check-in days 1-14.
  for (const char* name : {"TankDataConfig", "OutputLevelConfig", "OutputMergeConfig"}) EXPECT_EQ(Load(name)->rows.size(), 60u) << name;
  // The results of Load are dereferenced unchecked here and in the loop above because the ASSERT
  // in the first loop has already ended the test if a table did not load.
  EXPECT_EQ(Load("CheckInConfig")->rows.size(), 14u);
}

TEST(Tables, TanksGrowInDamageAndFirePower) {
  auto t = Load("TankDataConfig");
  ASSERT_TRUE(t);
  std::set<std::string> names;
  std::string lastDamage;
  double lastDps = 0;
  int lastBox = 1;
  for (size_t i = 0; i < t->rows.size(); ++i) {
    // The reference is not const because operator[] adds an empty string for an absent column;
    // that string then fails the format checks instead of throwing.
    auto& row = t->rows[i];
    const std::string at = "tank level " + std::to_string(i + 1);
    ASSERT_TRUE(IsDigits(row["damage"])) << at << ": damage '" << row["damage"] << "'";
    ASSERT_TRUE(IsNumber(row["shootSpeed"])) << at << ": shootSpeed '" << row["shootSpeed"] << "'";
    ASSERT_TRUE(IsInt(row["box_level"])) << at;
    EXPECT_FALSE(row["name"].empty()) << at;
    EXPECT_TRUE(names.insert(row["name"]).second) << at << ": name " << row["name"] << " is used twice";
    EXPECT_FALSE(row["damageUI"].empty()) << at;
    EXPECT_FALSE(row["shootSpeedUI"].empty()) << at;
    const int box = std::stoi(row["box_level"]);
    // The first row can therefore only have box level 1, and row 5 at most 5.
    EXPECT_TRUE(box >= 1 && box <= static_cast<int>(i + 1)) << at << ": box level " << box;
    // The row is the player's merge level: merging up never makes the free boxes worse.
    EXPECT_GE(box, lastBox) << at << ": box level " << box << " below the previous row's " << lastBox;
    lastBox = box;

    const double speed = std::stod(row["shootSpeed"]);
    // Rising damage alone is not enough: 10 at speed 2 gives 20, while 11 at speed 1.5 gives 16.5
    // and fails.
    const double dps = std::stod(row["damage"]) * speed;
    EXPECT_GT(speed, 0) << at;
    if (i > 0) {
      // Damage is compared as text because a double would round very long values and could make
      // two different ones look equal.
      EXPECT_GT(CompareDigits(row["damage"], lastDamage), 0) << at << ": damage must rise with the level";
      EXPECT_GT(dps, lastDps) << at << ": damage per second must rise with the level";
    }
    lastDamage = row["damage"];
    lastDps = dps;
  }
}

TEST(Tables, LevelsGrowInBrickAndBossHealth) {
  auto t = Load("LevelConfig");
  ASSERT_TRUE(t);
  std::string lastLo = "0", lastHi = "0", lastBoss = "0";
  for (size_t i = 0; i < t->rows.size(); ++i) {
    auto& row = t->rows[i];
    const std::string at = "level " + std::to_string(i + 1);
    // CompareDigits is only meaningful on plain digit strings, so a bad cell ends the test here.
    for (const char* col : {"health_mini", "health_max", "boss"})
      ASSERT_TRUE(IsDigits(row[col])) << at << ": " << col << " '" << row[col] << "'";
    for (const char* col : {"max_usd", "brick_row"}) ASSERT_TRUE(IsInt(row[col])) << at << ": " << col;
    EXPECT_GT(CompareDigits(row["health_mini"], "0"), 0) << at;
    EXPECT_LT(CompareDigits(row["health_mini"], row["health_max"]), 0) << at << ": health_mini < health_max";
    // Between levels equal values pass, unlike the strict rule within a row: 100 to 200 may follow
    // 100 to 200, but 100 to 100 fails.
    EXPECT_GE(CompareDigits(row["health_mini"], lastLo), 0) << at;
    EXPECT_GE(CompareDigits(row["health_max"], lastHi), 0) << at;
    EXPECT_GE(CompareDigits(row["boss"], lastBoss), 0) << at;
    EXPECT_GE(std::stoi(row["max_usd"]), 0) << at;
    EXPECT_GE(std::stoi(row["brick_row"]), 1) << at;
    lastLo = row["health_mini"];
    lastHi = row["health_max"];
    lastBoss = row["boss"];
  }
}

TEST(Tables, RewardListsAreWellFormed) {
  auto levels = Load("OutputLevelConfig");
  auto merges = Load("OutputMergeConfig");
  ASSERT_TRUE(levels && merges);
  bool bossPaysCash = false;
  for (size_t i = 0; i < levels->rows.size(); ++i) {
    for (const char* col : {"mReward", "bossReward"}) {
      const std::string at = std::string(col) + " of level " + std::to_string(i + 1);
      auto list = ParseRewards(levels->rows[i][col]);
      ASSERT_TRUE(list) << at << ": '" << levels->rows[i][col] << "'";
      ExpectGoodRewards(*list, at);
      // One type 1 entry in the bossReward of a single level is enough; cash in mReward does not
      // count.
      for (const auto& r : *list) bossPaysCash |= std::string(col) == "bossReward" && r.type == 1;
    }
  }
  EXPECT_TRUE(bossPaysCash) << "the boss panels preview a cash prize";
  for (size_t i = 0; i < merges->rows.size(); ++i) {
    const std::string at = "merge level " + std::to_string(i + 1);
    auto list = ParseRewards(merges->rows[i]["output"]);
    ASSERT_TRUE(list) << at << ": '" << merges->rows[i]["output"] << "'";
    ExpectGoodRewards(*list, at);
    // Narrower than ExpectGoodRewards, which also lets types 10 to 20 through.
    for (const auto& r : *list) EXPECT_LE(r.type, 2) << at << ": the merge panel pays chips, cash and keys only";
  }
}

TEST(Tables, ElitesAndCheckInPayOneKindEach) {
  auto elites = Load("EliteConfig");
  ASSERT_TRUE(elites);
  int lastLevel = 0;
  for (auto& row : elites->rows) {
    const std::string at = "elite " + row["index"];
    ASSERT_TRUE(IsInt(row["level"]) && IsNumber(row["coins"]) && IsNumber(row["tokens"])) << at;
    ASSERT_TRUE(IsDigits(row["health"]) && row["health"] != "0") << at << ": health '" << row["health"] << "'";
    const int level = std::stoi(row["level"]);
    // Strictly ascending with gaps allowed: 5, 12, 30 passes, a repeated 12 does not. Starting
    // from 0 makes the first level at least 1.
    EXPECT_TRUE(level > lastLevel && level <= 60) << at << ": merge levels ascend within 1-60";
    lastLevel = level;
    const double coins = std::stod(row["coins"]), tokens = std::stod(row["tokens"]);
    // Comparing the two booleans for inequality demands exactly one positive prize: 5 and 0
    // passes, while 0 and 0 or 5 and 5 fails.
    EXPECT_NE(coins > 0, tokens > 0) << at << ": a cash elite or a chip elite";
    // A cash elite passes too, as its 0 tokens is a whole number.
    EXPECT_TRUE(FloatExactWhole(tokens)) << at << ": chip prizes are whole numbers";
  }
  auto days = Load("CheckInConfig");
  ASSERT_TRUE(days);
  for (size_t i = 0; i < days->rows.size(); ++i) {
    auto& row = days->rows[i];
    const std::string at = "check-in day " + std::to_string(i + 1);
    ASSERT_TRUE(IsInt(row["type"]) && IsNumber(row["amount"])) << at;
    const int type = std::stoi(row["type"]);
    EXPECT_TRUE(type == 0 || type == 1) << at;
    EXPECT_GT(std::stod(row["amount"]), 0) << at;
    // The same split as in ExpectGoodRewards: type 1 may be fractional, type 0 may not.
    if (type == 0) {
      EXPECT_TRUE(FloatExactWhole(std::stod(row["amount"]))) << at;
    }
  }
}
