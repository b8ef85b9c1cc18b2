/*
 * Turns text into typed values for the packages. The string form of SerializeFromJson parses its
 * text and passes the result to the virtual JsonData form, while the numeric To_ functions share
 * one strict parser that accepts a text whole or throws.
 */
#include "net/HttpPackage.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

void INetPackage::SerializeFromJson(const std::string& jsonString) {
  SerializeFromJson(JsonData::parse(jsonString));
}

namespace {
template <class T>
T Parse(const std::string& s, const char* what) {
  T value{};
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // Text left over is refused, so "12a" throws, and so do a leading space or plus sign. An
  // out-of-range value also throws: "256" is no byte.
  if (ec != std::errc() || ptr != end || s.empty()) throw std::invalid_argument("\"" + s + "\" is not " + what);
  return value;
}
}  // namespace

double StringConvertPackege::To_double(const std::string& s) { return Parse<double>(s, "a number"); }
float StringConvertPackege::To_float(const std::string& s) { return Parse<float>(s, "a number"); }
int64_t StringConvertPackege::To_long(const std::string& s) { return Parse<int64_t>(s, "a whole number"); }
int StringConvertPackege::To_int(const std::string& s) { return Parse<int>(s, "a whole number"); }
uint8_t StringConvertPackege::To_byte(const std::string& s) { return Parse<uint8_t>(s, "a byte"); }

bool StringConvertPackege::To_bool(const std::string& s) {
  std::string lower(s);
  // Taking unsigned char matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw std::invalid_argument("\"" + s + "\" is not true or false");
}
