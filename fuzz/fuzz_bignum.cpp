// Big-number texts from tables and saves: parsing, the float form, and every display form.
#include "FuzzContext.h"
#include "engine/math/BigInteger.h"
#include "util/GameTools.h"

using engine::BigInteger;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int digits = data[0] % 8;  // the display forms take a few digits after the point
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  if (auto v = BigInteger::TryParse(text)) {
    // Its own text reads back as the same number.
    const std::string s = v->ToString();
    auto back = BigInteger::TryParse(s);
    if (!back || *back != *v) __builtin_trap();
    (void)v->ToDouble();
    (void)v->ToInt64();
    (void)GameTools::StringFormatShort(*v, digits);
    (void)GameTools::StringFormatLong(*v);
    BigInteger x = *v;
    x *= *v;
    x -= 1;
    (void)(x / *v);
    (void)(x % *v);
  }
  (void)BigInteger::TryParseFloatText(text);
  (void)GameTools::StringFormatShort(text, digits);
  (void)GameTools::StringFormatLong(text);
  (void)GameTools::FormatScientific(text);
  (void)GameTools::ChangeDataToD(text);
  return 0;
}
