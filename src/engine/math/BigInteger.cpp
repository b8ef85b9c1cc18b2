/*
 * Provides the arithmetic, text conversion and JSON form of arbitrary-precision integers by
 * handing the work to GMP. The value is an mpz_class living in a byte buffer inside the object:
 * constructors create it there, Z() reaches it afterwards and the destructor ends it, so GMP may
 * touch the buffer only between those two points. Text is checked strictly before GMP reads it,
 * and leaves through WriteTo, which the JSON writer also ends up using. Compound operators store
 * their result in the left operand, and those taking a long avoid building a temporary big value.
 */
#include "engine/math/BigInteger.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

// The one place that sees the storage as the GMP value it holds.
struct BigIntegerAccess {
  // The mpz_class was created inside a byte array, so std::launder is needed to get a valid
  // pointer to it from the array's address.
  static mpz_class& Z(BigInteger& b) { return *std::launder(reinterpret_cast<mpz_class*>(b.storage_)); }
  static const mpz_class& Z(const BigInteger& b) {
    return *std::launder(reinterpret_cast<const mpz_class*>(b.storage_));
  }
  // The bare address, for the constructors: no mpz_class exists yet at that point, so Z() would
  // refer to an object that is not there.
  static void* Raw(BigInteger& b) { return b.storage_; }
};

namespace {
// The header sizes the buffer by hand, as two pointers, because it cannot see mpz_class. A
// platform where the type is larger must fail to build rather than overwrite what follows the
// buffer.
static_assert(sizeof(mpz_class) <= sizeof(BigInteger), "BigInteger storage is too small for mpz_class");
static_assert(alignof(mpz_class) <= alignof(BigInteger), "BigInteger storage is misaligned for mpz_class");

using A = BigIntegerAccess;

mpz_class& Z(BigInteger& b) { return A::Z(b); }
const mpz_class& Z(const BigInteger& b) { return A::Z(b); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with an optional leading "-"; GMP itself would also take spaces and a "+".
bool IsDecimalInteger(std::string_view s) {
  // Only one sign is stripped, so "-" leaves nothing and "--5" meets a non-digit; both fail. "-0"
  // and "007" pass.
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  for (char c : s) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Hands its argument back so a caller can test and log in one expression. Callers must ask before
// dividing, because GMP raises an arithmetic exception on a zero divisor.
bool DivisorIsZero(bool zero) {
  if (zero) Log::Error("BigInteger: division by zero; the result is 0");
  return zero;
}
}  // namespace

BigInteger::BigInteger() noexcept { std::construct_at(static_cast<mpz_class*>(A::Raw(*this))); }
BigInteger::BigInteger(long value, Tag) noexcept { std::construct_at(static_cast<mpz_class*>(A::Raw(*this)), value); }
BigInteger::BigInteger(unsigned long value, Tag) noexcept {
  std::construct_at(static_cast<mpz_class*>(A::Raw(*this)), value);
}
BigInteger::BigInteger(const BigInteger& other) {
  std::construct_at(static_cast<mpz_class*>(A::Raw(*this)), Z(other));
}
// The source still holds a live mpz_class afterwards, so its own destructor can run as usual.
BigInteger::BigInteger(BigInteger&& other) noexcept {
  std::construct_at(static_cast<mpz_class*>(A::Raw(*this)), std::move(Z(other)));
}
BigInteger& BigInteger::operator=(const BigInteger& other) {
  Z(*this) = Z(other);
  return *this;
}
BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  Z(*this) = std::move(Z(other));
  return *this;
}
// A byte array destroys nothing by itself; without this call the limbs GMP allocated would leak.
BigInteger::~BigInteger() { std::destroy_at(&Z(*this)); }

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
  if (!IsDecimalInteger(text)) return std::nullopt;
  BigInteger r;
  // GMP wants a terminated string; short texts stay on the stack.
  char small[64];
  std::string big;
  const char* s;
  // Strictly less leaves a byte for the terminator: 63 characters fit on the stack, 64 go to the
  // string.
  if (text.size() < sizeof small) {
    text.copy(small, text.size());
    small[text.size()] = '\0';
    s = small;
  } else {
    big.assign(text);
    s = big.c_str();
  }
  if (mpz_set_str(Z(r).get_mpz_t(), s, 10) != 0) return std::nullopt;
  return r;
}

BigInteger BigInteger::Parse(std::string_view text) {
  if (auto v = TryParse(text)) return std::move(*v);
  throw std::invalid_argument("not a decimal integer: \"" + std::string(text) + "\"");
}

// Collects the mantissa digits without their point, then lets the exponent append zeros or cut
// digits. "1.5E+07" gives digits 15, pointShift 1 and exponent 7, so shift is 6 and the result
// 15000000. No double is involved, so nothing is rounded.
std::optional<BigInteger> BigInteger::TryParseFloatText(std::string_view text) {
  // sign? digits [. digits] [(e|E) sign? digits], with at least one digit in the mantissa.
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string digits;
  long pointShift = 0;  // how many mantissa digits came after the point
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true) {
      digits += text[i];
      ++pointShift;
    }
  }
  if (!anyDigit) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) expNegative = text[i++] == '-';
    size_t start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      // Tested after each digit, so the sum cannot overflow however long the text is, and the
      // power of ten below stays bounded.
      if (exponent > 100000) return std::nullopt;  // no float text means a number this long
    }
    if (i == start) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  long shift = exponent - pointShift;  // value = digits × 10^shift
  if (shift < 0) {
    // The last -shift digits are the fraction: they must all be zero.
    size_t cut = static_cast<size_t>(-shift);
    // "5000.0" has digits 50000 and cut 1: four are kept, the dropped one is 0, and the result is
    // 5000. "0.5" would drop a 5, so it gives nothing. A cut longer than the digits keeps none.
    size_t keep = digits.size() > cut ? digits.size() - cut : 0;
    for (size_t k = keep; k < digits.size(); ++k) {
      if (digits[k] != '0') return std::nullopt;
    }
    digits.resize(keep);
    shift = 0;
  }
  // Texts such as ".0" or "0e-5" lose all their digits above, and GMP rejects an empty string.
  if (digits.empty()) digits = "0";
  BigInteger r;
  if (mpz_set_str(Z(r).get_mpz_t(), digits.c_str(), 10) != 0) return std::nullopt;
  if (shift > 0) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(shift));
    Z(r) *= scale;
  }
  // The sign was kept out of the digits, so it goes on last; "-0" becomes plain 0, as GMP has no
  // negative zero.
  if (negative) mpz_neg(Z(r).get_mpz_t(), Z(r).get_mpz_t());
  return r;
}

// An exponent of 0 gives 1, even for base 0.
BigInteger BigInteger::Pow(const BigInteger& base, unsigned long exponent) {
  BigInteger r;
  mpz_pow_ui(Z(r).get_mpz_t(), Z(base).get_mpz_t(), exponent);
  return r;
}

std::string BigInteger::ToString() const {
  std::string out;
  WriteTo(out);
  return out;
}

void BigInteger::WriteTo(std::string& out) const {
  const mpz_srcptr z = Z(*this).get_mpz_t();
  // Room for the digits, a sign and the terminator; the size may be one more than needed.
  out.resize(mpz_sizeinbase(z, 10) + 2);
  mpz_get_str(out.data(), 10, z);
  // GMP ends the text with a terminator; cutting there turns the buffer for -42 into exactly three
  // characters.
  out.resize(std::char_traits<char>::length(out.data()));
}

double BigInteger::ToDouble() const {
  const mpz_class& z = Z(*this);
  // mpz_get_d truncates and wraps beyond the double range; go through the exponent form.
  long exp = 0;
  // Splits the value into a mantissa from 0.5 up to 1 and a power of two: 5 becomes 0.625 × 2^3.
  // Zero gives 0 and exponent 0.
  double mantissa = mpz_get_d_2exp(&exp, z.get_mpz_t());
  // The exponent is clamped before it is narrowed to int. Doubles already overflow far below 2^(1
  // << 20), so the clamp still yields infinity.
  return std::ldexp(mantissa, static_cast<int>(std::min<long>(exp, 1 << 20)));
}

std::optional<int64_t> BigInteger::ToInt64() const {
  const mpz_class& z = Z(*this);
  if (!z.fits_slong_p()) return std::nullopt;
  return static_cast<int64_t>(z.get_si());
}

int BigInteger::Sign() const { return sgn(Z(*this)); }

BigInteger BigInteger::Abs() const {
  BigInteger r;
  mpz_abs(Z(r).get_mpz_t(), Z(*this).get_mpz_t());
  return r;
}

BigInteger& BigInteger::operator+=(const BigInteger& b) {
  mpz_add(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(b).get_mpz_t());
  return *this;
}
BigInteger& BigInteger::operator-=(const BigInteger& b) {
  mpz_sub(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(b).get_mpz_t());
  return *this;
}
BigInteger& BigInteger::operator*=(const BigInteger& b) {
  mpz_mul(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(b).get_mpz_t());
  return *this;
}
BigInteger& BigInteger::operator/=(const BigInteger& b) {
  if (DivisorIsZero(b.IsZero())) {
    Z(*this) = 0;
  } else {
    // GMP lets the result share storage with its operands, so x /= x works too.
    mpz_tdiv_q(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(b).get_mpz_t());
  }
  return *this;
}
BigInteger& BigInteger::operator%=(const BigInteger& b) {
  if (DivisorIsZero(b.IsZero())) {
    Z(*this) = 0;
  } else {
    mpz_tdiv_r(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(b).get_mpz_t());
  }
  return *this;
}

BigInteger& BigInteger::operator+=(long b) {
  mpz_class& z = Z(*this);
  if (b >= 0) {
    mpz_add_ui(z.get_mpz_t(), z.get_mpz_t(), static_cast<unsigned long>(b));
  } else {
    // Subtracting from 0UL gives the magnitude without signed overflow: -5 becomes 5, and even the
    // lowest long, which has no positive counterpart, comes out right.
    mpz_sub_ui(z.get_mpz_t(), z.get_mpz_t(), 0UL - static_cast<unsigned long>(b));
  }
  return *this;
}
BigInteger& BigInteger::operator-=(long b) {
  mpz_class& z = Z(*this);
  if (b >= 0) {
    mpz_sub_ui(z.get_mpz_t(), z.get_mpz_t(), static_cast<unsigned long>(b));
  } else {
    mpz_add_ui(z.get_mpz_t(), z.get_mpz_t(), 0UL - static_cast<unsigned long>(b));
  }
  return *this;
}
BigInteger& BigInteger::operator*=(long b) {
  mpz_mul_si(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), b);
  return *this;
}
BigInteger& BigInteger::operator/=(long b) {
  mpz_class& z = Z(*this);
  if (DivisorIsZero(b == 0)) {
    z = 0;
    return *this;
  }
  unsigned long magnitude = b > 0 ? static_cast<unsigned long>(b) : 0UL - static_cast<unsigned long>(b);
  mpz_tdiv_q_ui(z.get_mpz_t(), z.get_mpz_t(), magnitude);
  // Truncation is symmetric about zero, so the sign can follow the division: 7 / -2 divides 7 by 2
  // to get 3, then negates to -3.
  if (b < 0) mpz_neg(z.get_mpz_t(), z.get_mpz_t());
  return *this;
}
BigInteger& BigInteger::operator%=(long b) {
  mpz_class& z = Z(*this);
  if (DivisorIsZero(b == 0)) {
    z = 0;
    return *this;
  }
  // The remainder takes the dividend's sign whatever the divisor's.
  unsigned long magnitude = b > 0 ? static_cast<unsigned long>(b) : 0UL - static_cast<unsigned long>(b);
  // The signed remainder is the one stored in z, -1 for -7 % 2; the call's return value is only
  // its magnitude and is ignored.
  mpz_tdiv_r_ui(z.get_mpz_t(), z.get_mpz_t(), magnitude);
  return *this;
}

BigInteger BigInteger::operator-() const {
  BigInteger r;
  mpz_neg(Z(r).get_mpz_t(), Z(*this).get_mpz_t());
  return r;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
  int c = cmp(Z(a), Z(b));
  // GMP promises only the sign of its result, so it is reduced to -1, 0 or 1.
  return (c > 0) - (c < 0);
}

int BigInteger::CompareSmall(const BigInteger& a, long b) {
  int c = mpz_cmp_si(Z(a).get_mpz_t(), b);
  return (c > 0) - (c < 0);
}

void to_json(nlohmann::json& j, const BigInteger& value) { j = value.ToString(); }

void from_json(const nlohmann::json& j, BigInteger& value) {
  if (j.is_string()) {
    auto parsed = BigInteger::TryParse(j.get_ref<const std::string&>());
    if (!parsed) {
      // Thrown before value is assigned, so a bad text leaves it as it was.
      throw nlohmann::json::type_error::create(302, "not a decimal integer: \"" + j.get<std::string>() + "\"", &j);
    }
    value = std::move(*parsed);
  } else if (j.is_number_integer()) {
    // Unsigned numbers are read as uint64_t because those above the int64_t maximum would not
    // survive the signed path.
    value = j.is_number_unsigned() ? BigInteger(j.get<uint64_t>()) : BigInteger(j.get<int64_t>());
  } else {
    // Floating-point numbers end here as well, including integers too long for 64 bits, which the
    // JSON parser stores as floats; such values must be written as strings.
    throw nlohmann::json::type_error::create(302, std::string("a BigInteger cannot be read from ") + j.type_name(), &j);
  }
}

}  // namespace engine
