#pragma once
// An arbitrary-precision integer for score, chips, damage, health and prices.
//
// Saved and tabulated as decimal text: an optional leading "-" and digits, nothing else. Division
// and remainder truncate toward zero (7 / -2 = -3, -7 % 2 = -1), as the price formulas expect.
// Dividing by zero logs an error and gives 0 rather than stopping the game.
//
// GMP stays out of this header: the value lives in fixed storage here and is only touched as an
// mpz_class inside BigInteger.cpp, so the many headers that hold a score do not pull in gmpxx.h.
#include <fmt/core.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Plain integers mix with BigInteger; bool does not.
template <class T>
concept SmallInteger = std::integral<T> && !std::same_as<T, bool>;

class BigInteger {
 public:
  BigInteger() noexcept;
  template <SmallInteger T>
    requires std::is_signed_v<T>
  BigInteger(T value) noexcept : BigInteger(static_cast<long>(value), Tag{}) {
    static_assert(sizeof(T) <= sizeof(long));
  }
  template <SmallInteger T>
    requires std::is_unsigned_v<T>
  BigInteger(T value) noexcept : BigInteger(static_cast<unsigned long>(value), Tag{}) {
    static_assert(sizeof(T) <= sizeof(unsigned long));
  }
  BigInteger(const BigInteger& other);
  BigInteger(BigInteger&& other) noexcept;
  BigInteger& operator=(const BigInteger& other);
  BigInteger& operator=(BigInteger&& other) noexcept;
  ~BigInteger();

  // Decimal text only: optional "-", then at least one digit. Anything else is no number.
  static std::optional<BigInteger> TryParse(std::string_view text);
  // As TryParse, but a text that is not a number throws std::invalid_argument naming it.
  static BigInteger Parse(std::string_view text);
  // The decimal text of a float ("5000", "5000.0", "1.5E+07") when it holds a whole number;
  // a fraction ("0.5") or anything else is no integer and gives nothing.
  static std::optional<BigInteger> TryParseFloatText(std::string_view text);
  static BigInteger Pow(const BigInteger& base, unsigned long exponent);

  std::string ToString() const;
  // The same digits into `out`, whose room is kept: a number saved again and again costs no allocation.
  void WriteTo(std::string& out) const;
  // Nearest double (for ratios and display); huge values become infinity.
  double ToDouble() const;
  // The value when it fits in 64 bits.
  std::optional<int64_t> ToInt64() const;
  int Sign() const;  // -1, 0 or 1
  bool IsZero() const { return Sign() == 0; }
  BigInteger Abs() const;

  BigInteger& operator+=(const BigInteger& b);
  BigInteger& operator-=(const BigInteger& b);
  BigInteger& operator*=(const BigInteger& b);
  BigInteger& operator/=(const BigInteger& b);
  BigInteger& operator%=(const BigInteger& b);
  BigInteger& operator+=(long b);
  BigInteger& operator-=(long b);
  BigInteger& operator*=(long b);
  BigInteger& operator/=(long b);
  BigInteger& operator%=(long b);
  BigInteger operator-() const;

  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
  friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
  friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }
  template <SmallInteger T>
  friend BigInteger operator+(BigInteger a, T b) { return a += Small(b); }
  template <SmallInteger T>
  friend BigInteger operator-(BigInteger a, T b) { return a -= Small(b); }
  template <SmallInteger T>
  friend BigInteger operator*(BigInteger a, T b) { return a *= Small(b); }
  template <SmallInteger T>
  friend BigInteger operator/(BigInteger a, T b) { return a /= Small(b); }
  template <SmallInteger T>
  friend BigInteger operator%(BigInteger a, T b) { return a %= Small(b); }
  template <SmallInteger T>
  friend BigInteger operator+(T a, BigInteger b) { return b += Small(a); }
  template <SmallInteger T>
  friend BigInteger operator*(T a, BigInteger b) { return b *= Small(a); }

  friend bool operator==(const BigInteger& a, const BigInteger& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) { return Compare(a, b) <=> 0; }
  template <SmallInteger T>
  friend bool operator==(const BigInteger& a, T b) {
    return CompareSmall(a, Small(b)) == 0;
  }
  template <SmallInteger T>
  friend std::strong_ordering operator<=>(const BigInteger& a, T b) {
    return CompareSmall(a, Small(b)) <=> 0;
  }

 private:
  struct Tag {};
  BigInteger(long value, Tag) noexcept;
  BigInteger(unsigned long value, Tag) noexcept;
  template <SmallInteger T>
  static long Small(T v) {
    static_assert(sizeof(T) < sizeof(long) || std::is_signed_v<T>, "use a BigInteger for unsigned 64-bit values");
    return static_cast<long>(v);
  }
  static int Compare(const BigInteger& a, const BigInteger& b);
  static int CompareSmall(const BigInteger& a, long b);
  friend struct BigIntegerAccess;

  // Room for one mpz_class (a size, an allocation count and a limb pointer).
  alignas(void*) unsigned char storage_[2 * sizeof(void*)];
};

// Saved as decimal text; a JSON integer is accepted too.
void to_json(nlohmann::json& j, const BigInteger& value);
void from_json(const nlohmann::json& j, BigInteger& value);

}  // namespace engine

template <>
struct fmt::formatter<engine::BigInteger> : fmt::formatter<std::string_view> {
  template <class Ctx>
  auto format(const engine::BigInteger& v, Ctx& ctx) const {
    std::string s = v.ToString();
    return fmt::formatter<std::string_view>::format(std::string_view(s), ctx);
  }
};
