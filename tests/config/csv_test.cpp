// The table format: quoting, headers, short rows, arrays, enumerations and bad cells.
#include "config/CSVSerializer.h"

#include <gtest/gtest.h>

namespace {
enum class Kind { Chips, Coins, Keys };
}  // namespace

// A specialisation has to stand in the namespace of its primary template, so the unnamed namespace
// closes before it and opens again after it.
template <>
struct CsvEnumNames<Kind> {
  static constexpr std::pair<const char*, Kind> values[] = {{"Chips", Kind::Chips}, {"Coins", Kind::Coins}, {"Keys", Kind::Keys}};
};

namespace {
// The defaults differ from the values the test expects to read, so a field that no cell filled
// shows up as -1 or "default".
struct Row {
  int level = -1;
  float shootSpeed = -1;
  float shootspeed = -1;
  std::vector<int> muzzles;
  Kind kind = Kind::Chips;
  std::string name = "default";
  bool locked = false;
  static void CsvFields(CsvFieldMap<Row>& m) {
    // Two of the fields differ only in case, which tells apart the two ways a header finds its
    // field: by its exact text and by its normalised form.
    m.Field("level", &Row::level)
        .Field("shootSpeed", &Row::shootSpeed)
        .Field("shootspeed", &Row::shootspeed)
        .Field("muzzles", &Row::muzzles)
        .Field("kind", &Row::kind)
        .Field("name", &Row::name)
        .Field("locked", &Row::locked);
  }
};
}  // namespace

TEST(Csv, ParsingRules) {
  struct Case {
    const char* text;
    CSVSerializer::Rows rows;
  };
  // In the "line" case the text holds a backslash and an n, which become one newline, while the
  // real line break inside the second pair of quotes stays in its cell.
  const std::vector<Case> cases = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b,\n\n\nc", {{"a", "b"}, {"c"}}},                      // empty last cell and blank lines dropped
      {"a,,b", {{"a", "", "b"}}},                               // an empty inner cell stays
      {"\"1,2,3\",x", {{"1,2,3", "x"}}},                         // commas inside quotes
      {"\"say \"\"hi\"\"\",\"a\\\"b\"", {{"say \"hi\"", "a\"b"}}},  // both quote escapes
      {"\"line\\nbreak\"\n\"two\nlines\"", {{"line\nbreak"}, {"two\nlines"}}},
      {"last", {{"last"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(CSVSerializer::ParseCSV(c.text), c.rows) << c.text;
}

TEST(Csv, HeadersShortRowsArraysAndEnums) {
  // The second data row leaves its speed empty and stops after four cells, and the third has one
  // cell only, so both depend on the defaults of Row.
  const char* text =
      "level,Shoot Speed,muzzles,kind,name,locked\n"
      "1,2.5,\"1,2,3\",Coins,first,True\n"
      "2.5,,\"4\",Keys\n"
      "3.5\n";
  auto rows = CSVSerializer::Deserialize<Row>(text, "CSV/Test");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  const Row& a = (*rows)[0];
  EXPECT_EQ(a.level, 1);
  EXPECT_FLOAT_EQ(a.shootspeed, 2.5f);  // "Shoot Speed" matches only the normalised name
  EXPECT_FLOAT_EQ(a.shootSpeed, -1.0f);
  EXPECT_EQ(a.muzzles, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.kind, Kind::Coins);
  EXPECT_EQ(a.name, "first");
  EXPECT_TRUE(a.locked);
  const Row& b = (*rows)[1];
  EXPECT_EQ(b.level, 2);  // half to even
  EXPECT_FLOAT_EQ(b.shootspeed, -1.0f);  // empty cell keeps the default
  EXPECT_EQ(b.kind, Kind::Keys);
  EXPECT_EQ(b.name, "default");  // short row
  // 3.5 goes up to 4 while 2.5 went down to 2, so the pair tells half-to-even from rounding half
  // up and from cutting off.
  EXPECT_EQ((*rows)[2].level, 4);

  auto exact = CSVSerializer::Deserialize<Row>("shootSpeed\n7", "CSV/Test");
  ASSERT_TRUE(exact);
  EXPECT_FLOAT_EQ((*exact)[0].shootSpeed, 7.0f);
  EXPECT_FLOAT_EQ((*exact)[0].shootspeed, 7.0f);  // the normalised form of the header too
}

TEST(Csv, BadCellAbortsTheTableWithItsPlace) {
  engine::LogCapture log;
  // An integer written with a point must still fit its field once rounded.
  for (const char* text : {"level\n1\nabc", "kind\nGold", "muzzles\n\"1,x\"", "locked\nyes", "level\n2147483648.0",
                           "level\n-99999999999.5", "muzzles\n\"1,4294967296.0\""}) {
    EXPECT_FALSE(CSVSerializer::Deserialize<Row>(text, "CSV/Broken")) << text;
  }
  EXPECT_TRUE(log.Contains("Table CSV/Broken: row 3, column \"level\": cannot read \"abc\""));
  EXPECT_TRUE(CSVSerializer::Deserialize<Row>("", "CSV/Empty")->empty());
  EXPECT_EQ(CSVSerializer::Deserialize<Row>("level\n-2147483648.0", "CSV/Edge")->at(0).level, -2147483648);
}
