// The JSON mapper: strict reads, the standard value converters, records and lists of records.
#include <gtest/gtest.h>

#include "engine/json/JsonMapper.h"
#include "engine/math/BigInteger.h"

using engine::JsonMapper;

namespace sample {
struct Prize {
  int index = 0;
  float coins = 0.0f;
  std::string health = "1";
  engine::BigInteger chips;
};
ENGINE_JSON_RECORD(Prize, index, coins, health, chips)

struct Wave {
  int level = 1;
  double speed = 2.5;
  std::vector<int> rows;
  std::vector<Prize> prizes;
  std::map<std::string, std::string> notes;
};
ENGINE_JSON_RECORD(Wave, level, speed, rows, prizes, notes)
}  // namespace sample

namespace {
struct JsonMapperTest : ::testing::Test {
  void SetUp() override { JsonMapper::RegisterStandardConverters(); }
};
}  // namespace

TEST_F(JsonMapperTest, StandardConvertersBridgeNumbersAndTexts) {
  struct Case {
    const char* json;
    // expected values for the fields the JSON sets
    int index;
    float coins;
    std::string health;
  };
  for (const auto& c : {
           Case{R"({"health": 12})", 0, 0.0f, "12"},                       // integer → text
           Case{R"({"health": -40000000000})", 0, 0.0f, "-40000000000"},   // wide integer → text
           Case{R"({"health": 0.5})", 0, 0.0f, "0.5"},                     // double → text
           Case{R"({"health": 5000.0})", 0, 0.0f, "5000"},                 // double → text, no fraction
           Case{R"({"coins": 1.25})", 0, 1.25f, "1"},                      // double → float
           Case{R"({"coins": 3})", 0, 3.0f, "1"},                          // integer → float, natively
           Case{R"({"index": "42"})", 42, 0.0f, "1"},                      // text → int
           Case{R"({"index": " -7 "})", -7, 0.0f, "1"},                    // blanks around the number
           Case{R"({"coins": "2.5"})", 0, 2.5f, "1"},                      // text → float
       }) {
    SCOPED_TRACE(c.json);
    auto prize = JsonMapper::ToObject<sample::Prize>(c.json);
    ASSERT_TRUE(prize.has_value());
    EXPECT_EQ(prize->index, c.index);
    EXPECT_FLOAT_EQ(prize->coins, c.coins);
    EXPECT_EQ(prize->health, c.health);
  }
  auto wave = JsonMapper::ToObject<sample::Wave>(R"({"speed": "1e-3", "rows": ["1", 2]})");  // text → double
  ASSERT_TRUE(wave.has_value());
  EXPECT_DOUBLE_EQ(wave->speed, 0.001);
  EXPECT_EQ(wave->rows, (std::vector<int>{1, 2}));
}

TEST_F(JsonMapperTest, ValuesThatNeitherFitNorConvertFailTheRead) {
  for (const char* json : {
           R"({"index": "4x"})",         // not a whole number
           R"({"index": ""})",           // empty text
           R"({"index": 1.5})",          // a fraction is not an int
           R"({"index": 5000000000})",   // out of int range
           R"({"index": true})",         // no bool → int
           R"({"health": true})",        // no bool → text
           R"({"coins": "fast"})",       // not a float
           R"({"chips": "12.5"})",       // not an integer text
           R"([1, 2])",                  // not a record at all
           R"({"index": 1,)",            // not JSON
       }) {
    SCOPED_TRACE(json);
    std::string why;
    EXPECT_FALSE(JsonMapper::ToObject<sample::Prize>(json, &why).has_value());
    EXPECT_FALSE(why.empty());
  }
  std::string why;
  EXPECT_FALSE(JsonMapper::ToObject<sample::Wave>(R"({"prizes": [{"index": 1}, {"index": "x"}]})", &why));
  EXPECT_NE(why.find("index"), std::string::npos) << why;
}

TEST_F(JsonMapperTest, RecordsAndListsOfRecordsRoundTrip) {
  sample::Wave wave;
  wave.level = 7;
  wave.speed = 0.1;
  wave.rows = {3, 0, -2};
  wave.prizes = {{1, 0.5f, "900", engine::BigInteger::Parse("123456789012345678901234567890")}, {2, 0.0f, "5", 0}};
  wave.notes = {{"a", "x"}, {"b", ""}};
  std::string text = JsonMapper::ToJson(wave);
  auto back = JsonMapper::ToObject<sample::Wave>(text);
  ASSERT_TRUE(back.has_value()) << text;
  EXPECT_EQ(back->level, 7);
  EXPECT_DOUBLE_EQ(back->speed, 0.1);
  EXPECT_EQ(back->rows, wave.rows);
  ASSERT_EQ(back->prizes.size(), 2u);
  EXPECT_EQ(back->prizes[0].chips.ToString(), "123456789012345678901234567890");
  EXPECT_FLOAT_EQ(back->prizes[0].coins, 0.5f);
  EXPECT_EQ(back->prizes[1].health, "5");
  EXPECT_EQ(back->notes, wave.notes);

  // Fields the text leaves out keep the record's defaults.
  auto partial = JsonMapper::ToObject<sample::Wave>(R"({"level": 3, "prizes": [{}]})");
  ASSERT_TRUE(partial.has_value());
  EXPECT_EQ(partial->level, 3);
  EXPECT_DOUBLE_EQ(partial->speed, 2.5);
  ASSERT_EQ(partial->prizes.size(), 1u);
  EXPECT_EQ(partial->prizes[0].health, "1");
}

TEST(JsonMapper, ConvertersAreWhatBridgeKindsAndCanBeAdded) {
  JsonMapper::ClearConverters();
  EXPECT_FALSE(JsonMapper::ToObject<sample::Prize>(R"({"health": 12})").has_value());
  EXPECT_FALSE(JsonMapper::ToObject<sample::Prize>(R"({"index": "42"})").has_value());

  JsonMapper::RegisterConverter<int>(nlohmann::json::value_t::boolean, [](const nlohmann::json& j, int& out) {
    out = j.get<bool>() ? 1 : 0;
    return true;
  });
  auto prize = JsonMapper::ToObject<sample::Prize>(R"({"index": true})");
  ASSERT_TRUE(prize.has_value());
  EXPECT_EQ(prize->index, 1);

  JsonMapper::ClearConverters();
  JsonMapper::RegisterStandardConverters();
  JsonMapper::RegisterStandardConverters();  // once is enough; again changes nothing
  EXPECT_EQ(JsonMapper::ToObject<sample::Prize>(R"({"health": 12})")->health, "12");
}
