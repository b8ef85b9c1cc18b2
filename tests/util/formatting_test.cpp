// Number forms, countdown texts, the revenue parse and weighted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "harness/TestWorld.h"
#include "util/GameTools.h"

using engine::BigInteger;
using engine::LogCapture;

namespace {

// The list holds 680 units: four single ones at indexes 0 to 3, then every two-letter pair from
// "aa" to "zz", 26 x 26 = 676. Each first letter therefore spans 26 entries, which puts "ba" at 4
// + 26 = 30.
TEST(Formatting, UnitsRunFromThousandsToZz) {
  const auto& units = GameTools::UnitList();
  // The size is asserted, not just expected, because the indexing below would read past the end of
  // a shorter list.
  ASSERT_EQ(units.size(), 680u);
  EXPECT_EQ(units[3], "T");
  EXPECT_EQ(units[4], "aa");
  EXPECT_EQ(units[5], "ab");
  EXPECT_EQ(units[30], "ba");
  EXPECT_EQ(units.back(), "zz");
}

// The short form keeps one to three leading digits and turns each further group of three into one
// step along the unit list. "1234567890123456" has 16 digits: one leads and five groups follow, so
// the unit is index 4, "aa", and the fraction is cut from the digits after the lead.
TEST(Formatting, ShortForm) {
  struct Case {
    const char* value;
    int digits;
    const char* expected;
  };
  const Case cases[] = {
      {"0", 2, "0"},
      {"7", 2, "7"},
      {"999", 2, "999"},
      {"999", 0, "999"},
      {"1000", 2, "1.00K"},  // a fraction of zeros stays when it is more than one digit
      {"1000", 1, "1K"},     // a single "0" is dropped
      {"1100", 2, "1.10K"},
      {"1234", 0, "1K"},
      {"1999", 2, "1.99K"},  // cut, not rounded
      {"123456", 2, "123.45K"},
      {"1234567", 2, "1.23M"},
      {"12345678901234", 2, "12.34T"},
      {"1234567890123456", 2, "1.23aa"},
      {"1234", 5, "1.234K"},  // no more digits than there are
      {"", 2, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameTools::StringFormatShort(std::string_view(c.value), c.digits), c.expected) << c.value << ", " << c.digits;
  }
  EXPECT_EQ(GameTools::StringFormatShort(BigInteger::Parse("123456789"), 2), "123.45M");
  // 10^2042 has 2043 digits: three lead and 680 groups follow, which uses the last index, 679.
  EXPECT_EQ(GameTools::StringFormatShort(BigInteger::Pow(10, 2042), 2), "100.00zz") << "the last unit";
  // Past the last unit the value still reads right: more digits before "zz".
  EXPECT_EQ(GameTools::StringFormatShort(BigInteger::Pow(10, 2046), 1), "1000000zz");
}

// The long form leaves values of up to six digits whole and then drops groups of three until four
// to six digits remain. "123456789" loses one group and reads 123,456K. Unlike the short form, it
// accepts a minus sign.
TEST(Formatting, LongForm) {
  struct Case {
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"0", "0"},
      {"", "0"},
      {"12", "12"},
      {"1234", "1,234"},
      {"999999", "999,999"},
      {"1000000", "1,000K"},
      {"1234567", "1,234K"},
      {"123456789", "123,456K"},
      {"1234567890", "1,234M"},
      {"1234567890123456", "1,234T"},
      {"-1234567", "-1,234K"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameTools::StringFormatLong(std::string_view(c.value)), c.expected) << c.value;
  EXPECT_EQ(GameTools::StringFormatLong(BigInteger::Pow(10, 12)), "1,000B");
  EXPECT_EQ(GameTools::StringFormatLong(BigInteger::Pow(10, 2043)), "1,000zz") << "the last unit";
  // Only 680 groups can be dropped, so the 2050 digits of 10^2049 leave ten in front of "zz",
  // still grouped by commas.
  EXPECT_EQ(GameTools::StringFormatLong(BigInteger::Pow(10, 2049)), "1,000,000,000zz") << "beyond it";
}

// No unit or exponent appears here: the text is read as a 32-bit integer, so leading zeros vanish,
// and 2147483647 is the largest value that fits.
TEST(Formatting, ScientificGroupsThousands) {
  struct Case {
    const char* value;
    const char* expected;
  };
  const Case cases[] = {{"0", "0"},           {"", "0"},          {"5", "5"},  {"1000", "1,000"},
                        {"-98765", "-98,765"}, {"2147483647", "2,147,483,647"}, {"000120", "120"}};
  for (const Case& c : cases) EXPECT_EQ(GameTools::FormatScientific(c.value), c.expected) << c.value;
}

// Unusable text gives "0" plus a warning instead of an exception. The Chinese warnings say that
// scientific notation and negative numbers are not supported; the minus sign is refused by the
// short form only.
TEST(Formatting, BadInputAnswersZeroWithAWarning) {
  struct Case {
    const char* value;
    bool shortForm;
    const char* warning;
  };
  const Case cases[] = {
      {"1.5E+07", true, ">>>>>格式化不支持科学计数法"}, {"1.5E+07", false, ">>>>>格式化不支持科学计数法"},
      {"-1234", true, ">>>>>格式化不支持负数"},          {"12a45", true, "Not a decimal number"},
      {"12a4567", false, "Not a decimal number"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps one case's warning from satisfying the next.
    LogCapture log;
    std::string out = c.shortForm ? GameTools::StringFormatShort(std::string_view(c.value), 2)
                                  : GameTools::StringFormatLong(std::string_view(c.value));
    EXPECT_EQ(out, "0") << c.value;
    EXPECT_TRUE(log.Contains(c.warning)) << c.value;
  }
  LogCapture log;
  EXPECT_EQ(GameTools::FormatScientific("99999999999"), "0") << "beyond 32 bits";
  EXPECT_TRUE(log.Contains("Not a 32-bit number"));
}

// Whole days are dropped in both forms: 90000 s is one day and 3600 s, shown as 01:00:00 or 60:00.
// Without the hours field the minutes run past 59, so 3725 s reads 62:05. Negative time shows as
// zero.
TEST(Formatting, CountdownTexts) {
  struct Case {
    long long seconds;
    bool hours;
    const char* expected;
  };
  const Case cases[] = {{3725, false, "62:05"}, {3725, true, "01:02:05"}, {90000, true, "01:00:00"},
                        {90000, false, "60:00"}, {59, false, "00:59"},    {0, true, "00:00:00"},
                        {-30, false, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(GameTools::GetDateStrByTimeDt(c.seconds, c.hours), c.expected) << c.seconds;
}

// Only a capital E marks an exponent, so "1e5" counts as unreadable and gives 0, as do words and
// empty text. Surrounding blanks and a leading plus are accepted.
TEST(Formatting, RevenueTextsBecomeNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"0.0123", 0.0123}, {"1.5E-05", 1.5e-05}, {"2E3", 2000.0}, {"+7", 7.0}, {" 42 ", 42.0},
                        {"-0.5", -0.5},     {"abc", 0.0},         {"", 0.0},       {"1e5", 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(GameTools::ChangeDataToD(c.text), c.value) << c.text;
}

TEST(WeightedDraw, FollowsTheWeightsAndTheSeed) {
  harness::TestWorld w(99);
  const std::vector<int> onlyLast = {0, 0, 5};
  for (int i = 0; i < 50; ++i) ASSERT_EQ(GameTools::RandomWeight(onlyLast), 2);
  // Index 0 is also the answer when nothing can be drawn, so a caller with an empty list must not
  // use the result as an index.
  EXPECT_EQ(GameTools::RandomWeight(std::vector<int>{}), 0);
  EXPECT_EQ(GameTools::RandomWeight(std::vector<int>{0, 0, 0}), 0);

  const std::vector<int> weights = {1, 3, 0, 6};
  std::vector<int> counts(weights.size(), 0);
  const int draws = 20000;
  // The weights add up to 10, so 20000 draws should give about 2000, 6000, 0 and 12000. The
  // tolerance is 300 draws either way, while the zero weight must not come up at all.
  for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(GameTools::RandomWeight(weights))];
  EXPECT_NEAR(counts[0], draws * 0.1, draws * 0.015);
  EXPECT_NEAR(counts[1], draws * 0.3, draws * 0.015);
  EXPECT_EQ(counts[2], 0);
  EXPECT_NEAR(counts[3], draws * 0.6, draws * 0.015);

  // The same seed gives the same draws; another seed other ones.
  auto sequence = [&](uint64_t seed) {
    // Each call builds its own generator, so the sequence depends on the seed alone and not on
    // draws made earlier in the test.
    engine::Random random(seed);
    std::vector<int> out;
    for (int i = 0; i < 40; ++i) out.push_back(GameTools::RandomWeight(weights, random));
    return out;
  };
  EXPECT_EQ(sequence(7), sequence(7));
  EXPECT_NE(sequence(7), sequence(8));

  LogCapture log;
  EXPECT_EQ(GameTools::RandomWeight(std::vector<int>{-4, 2}), 1) << "a negative weight counts as 0";
  EXPECT_TRUE(log.Contains("negative weight"));
}

}  // namespace
