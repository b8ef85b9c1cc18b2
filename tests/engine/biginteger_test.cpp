// BigInteger: decimal text, truncating arithmetic, prices, and texts that are not numbers.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/math/BigInteger.h"

using engine::BigInteger;

namespace {
// Parse throws on malformed text, so a mistyped number fails the test instead of passing as some
// other value.
BigInteger B(std::string_view s) { return BigInteger::Parse(s); }

// The store's price of a tank: level factor 31/10, purchase factor 107/100 (level 1) or 1175/1000.
BigInteger Price(int level, int number) {
  // Multiplies everything before dividing, so the fraction is cut only once. Dividing at each step
  // would lose a little every time and drift from the store's price.
  if (level == 1) return BigInteger(100) * BigInteger::Pow(107, number - 1) / BigInteger::Pow(100, number - 1);
  // Needs a level of at least 2 and a number of at least 1, since the exponents are level - 2 and
  // number - 1. Level 3, number 1 gives 1500 × 31 / 10 = 4650.
  BigInteger p = BigInteger(1500) * BigInteger::Pow(31, level - 2) * BigInteger::Pow(1175, number - 1);
  // Two truncating divisions in a row give the same result as one by the product, because all
  // values are positive.
  p /= BigInteger::Pow(1000, number - 1);
  return p / BigInteger::Pow(10, level - 2);
}
}  // namespace

TEST(BigInteger, DecimalTextRoundTrips) {
  // Includes the largest 64-bit value, the first one below the smallest, and sixty digits, so both
  // sides of the machine limit are covered.
  for (const char* text : {"0", "7", "-7", "1000", "9223372036854775807", "-9223372036854775809",
                           "123456789012345678901234567890123456789012345678901234567890"}) {
    EXPECT_EQ(B(text).ToString(), text);
  }
  // Zero has no sign and leading zeros are dropped, so each value has a single text.
  EXPECT_EQ(B("-0").ToString(), "0");
  EXPECT_EQ(B("007").ToString(), "7");
  EXPECT_EQ(fmt::format("{}", B("-12")), "-12");
  // A kept buffer that held a longer number holds exactly the new digits.
  std::string kept = "123456789012345678901234567890";
  B("-12").WriteTo(kept);
  EXPECT_EQ(kept, "-12");
  B("0").WriteTo(kept);
  EXPECT_EQ(kept, "0");
}

TEST(BigInteger, TextThatIsNotANumberIsReported) {
  // Only an optional minus followed by digits is accepted: no plus sign, spaces, separators,
  // fractions or exponents.
  for (const char* text : {"", "-", "+5", " 5", "5 ", "1,000", "1.5", "1e3", "--1", "12a", "0x10", "∞"}) {
    EXPECT_FALSE(BigInteger::TryParse(text).has_value()) << '"' << text << '"';
    EXPECT_THROW(BigInteger::Parse(text), std::invalid_argument) << '"' << text << '"';
  }
}

TEST(BigInteger, ArithmeticTruncatesTowardZero) {
  struct Case {
    long a, b, quotient, remainder;
  };
  // The remainder takes the sign of the dividend, so that quotient × divisor + remainder gives it
  // back: -3 × 2 - 1 = -7.
  for (auto c : {Case{7, 2, 3, 1}, Case{-7, 2, -3, -1}, Case{7, -2, -3, 1}, Case{-7, -2, 3, -1},
                 Case{6, 3, 2, 0}, Case{1, 5, 0, 1}, Case{-1, 5, 0, -1}}) {
    SCOPED_TRACE(fmt::format("{} / {}", c.a, c.b));
    EXPECT_EQ(BigInteger(c.a) / BigInteger(c.b), c.quotient);
    EXPECT_EQ(BigInteger(c.a) % BigInteger(c.b), c.remainder);
    // The same sums with a plain integer on the right, which must agree with the big divisor.
    EXPECT_EQ(BigInteger(c.a) / c.b, c.quotient);
    EXPECT_EQ(BigInteger(c.a) % c.b, c.remainder);
  }
  BigInteger big = B("100000000000000000000000000000");  // 10^29
  EXPECT_EQ((big + 1).ToString(), "100000000000000000000000000001");
  EXPECT_EQ((big - B("1")).ToString(), "99999999999999999999999999999");
  EXPECT_EQ((big * -3).ToString(), "-300000000000000000000000000000");
  EXPECT_EQ((big * big / big), big);
  EXPECT_EQ((-big).ToString(), "-100000000000000000000000000000");
  EXPECT_EQ(BigInteger(5) - 8, -3);
  // The result does not fit in 64 bits, so it must grow and not wrap round to a positive number.
  EXPECT_EQ(BigInteger(LONG_MIN) - 1, B("-9223372036854775809"));
  EXPECT_EQ((BigInteger(LONG_MIN) + LONG_MIN).ToString(), "-18446744073709551616");
  EXPECT_EQ(BigInteger::Pow(31, 58).ToString(),
            "315484656553506999764735341936345403185656243600798222000056699762298322786077554101441");
  EXPECT_EQ(BigInteger::Pow(-2, 3), -8);
  EXPECT_EQ(BigInteger::Pow(0, 0), 1);
}

TEST(BigInteger, PricesFollowTheStoreFormula) {
  EXPECT_EQ(BigInteger(1500) * 31 / 10, 4650);
  EXPECT_EQ(BigInteger(100) * 107 / 100, 107);
  EXPECT_EQ(Price(1, 1), 100);
  EXPECT_EQ(Price(1, 2), 107);
  EXPECT_EQ(Price(2, 1), 1500);
  EXPECT_EQ(Price(3, 1), 4650);
  EXPECT_EQ(Price(2, 2), 1762);  // 1500 × 1175 / 1000, truncated
  // 1500 × 31^58 / 10^58, using the power checked above.
  EXPECT_EQ(Price(60, 1).ToString(), "47322698483026049964710301290451");
  EXPECT_EQ(Price(60, 100).ToString(), "406273312984154977148784631984331751270");
}

TEST(BigInteger, ComparesWithIntegersAndItself) {
  BigInteger minus5 = -5;
  EXPECT_TRUE(minus5 < 0);
  EXPECT_TRUE(minus5 == -5);
  EXPECT_TRUE(minus5 > -6);
  EXPECT_TRUE(0 > minus5);
  // One past the largest long; narrowing the big side before comparing would turn it negative.
  EXPECT_TRUE(B("9223372036854775808") > LONG_MAX);
  EXPECT_TRUE(B("-9223372036854775809") < LONG_MIN);
  // Twenty digits against twenty-one: comparing them as text would give the opposite order.
  EXPECT_LT(B("99999999999999999999"), B("100000000000000000000"));
  EXPECT_EQ(B("-3").Sign(), -1);
  EXPECT_TRUE(B("0").IsZero());
  EXPECT_EQ(B("-12").Abs(), 12);
  // The smallest 64-bit value still converts, while one past the largest gives an empty result.
  EXPECT_EQ(B("-9223372036854775808").ToInt64(), INT64_MIN);
  EXPECT_FALSE(B("9223372036854775808").ToInt64().has_value());
  EXPECT_DOUBLE_EQ(B("12345678901234567890").ToDouble(), 12345678901234567890.0);
  // 10^400 is beyond the range of a double, so the conversion gives infinity.
  EXPECT_EQ(BigInteger::Pow(10, 400).ToDouble(), HUGE_VAL);
}

TEST(BigInteger, WholeFloatTextsConvertAndFractionsDoNot) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: not an integer
  };
  // The exponent is applied before deciding whether a fraction remains. "1.5E+07" has one decimal
  // and shifts by seven, leaving six zeros after 15; "120e-1" drops only a zero and gives 12;
  // "2.5e-0" keeps its 5 and is refused. At least one digit is needed, so ".0" passes and "." does
  // not.
  for (auto c : {Case{"5000", "5000"}, Case{"5000.0", "5000"}, Case{"5000.00", "5000"}, Case{"1.5E+07", "15000000"},
                 Case{"1E+07", "10000000"}, Case{"-2.50e1", "-25"}, Case{"2.5e-0", nullptr}, Case{"1.0e-0", "1"},
                 Case{"0.5", nullptr}, Case{"1e-1", nullptr}, Case{"120e-1", "12"}, Case{"0", "0"}, Case{".0", "0"},
                 Case{"", nullptr}, Case{".", nullptr}, Case{"abc", nullptr}, Case{"12e", nullptr},
                 Case{"1.2.3", nullptr}, Case{"5000 ", nullptr}}) {
    auto v = BigInteger::TryParseFloatText(c.text);
    if (c.expected) {
      // ASSERT and not EXPECT, because the next line reads the value, which an empty result does
      // not have.
      ASSERT_TRUE(v.has_value()) << '"' << c.text << '"';
      EXPECT_EQ(v->ToString(), c.expected) << '"' << c.text << '"';
    } else {
      EXPECT_FALSE(v.has_value()) << '"' << c.text << '"' << " gave " << v->ToString();
    }
  }
}

TEST(BigInteger, DivisionByZeroIsLoggedAndGivesZero) {
  engine::LogCapture log;
  EXPECT_EQ(BigInteger(5) / 0, 0);
  EXPECT_EQ(BigInteger(5) % BigInteger(0), 0);
  // Both the plain integer and the big divisor must log, once each, and neither throws.
  EXPECT_EQ(log.Count("division by zero"), 2);
}

TEST(BigInteger, JsonHoldsDecimalText) {
  // Stored as a JSON string, since a JSON number of this size would lose digits in most readers.
  nlohmann::json j = B("-123456789012345678901234567890");
  EXPECT_EQ(j, "-123456789012345678901234567890");
  EXPECT_EQ(j.get<BigInteger>(), B("-123456789012345678901234567890"));
  // Whole JSON numbers are read as well, although writing always gives text.
  EXPECT_EQ(nlohmann::json(42).get<BigInteger>(), 42);
  // Bad text surfaces as a JSON exception and not as the invalid_argument of Parse, so a single
  // handler around the reading covers both failures here.
  EXPECT_THROW(nlohmann::json("12x").get<BigInteger>(), nlohmann::json::exception);
  EXPECT_THROW(nlohmann::json(1.5).get<BigInteger>(), nlohmann::json::exception);
}
