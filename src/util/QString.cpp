/*
 * Expands composite format strings in one pass from left to right. FormatArgs copies plain
 * characters to the shared buffer and hands the inside of each brace pair to Placeholder, which
 * picks the argument, formats it and pads it. An empty result from there means the placeholder is
 * unreadable and stays in the output as written. The buffer is static and cleared at the start of
 * each call; the caller receives a copy.
 */
#include "util/QString.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

// The whole text has to be a number: "3x" or " 3" fails.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Expects fixed notation and groups the integer part alone, leaving sign and decimals as they are:
// "-1234.50" becomes "-1,234.50".
std::string Grouped(const std::string& fixed) {
  size_t dot = fixed.find('.');
  size_t intEnd = dot == std::string::npos ? fixed.size() : dot;
  size_t intStart = !fixed.empty() && fixed.front() == '-' ? 1 : 0;
  std::string out = fixed.substr(0, intStart);
  for (size_t i = intStart; i < intEnd; ++i) {
    if (i > intStart && (intEnd - i) % 3 == 0) out += ',';
    out += fixed[i];
  }
  out += fixed.substr(intEnd);
  return out;
}

// The text of one placeholder's contents ("0", "1,-6", "2:D3"), or nothing when it cannot be read.
std::optional<std::string> Placeholder(std::string_view contents, const std::vector<QString::Arg>& args) {
  size_t colon = contents.find(':');
  std::string_view format = colon == std::string_view::npos ? std::string_view() : contents.substr(colon + 1);
  std::string_view head = contents.substr(0, colon);
  size_t comma = head.find(',');
  int index = 0;
  int width = 0;
  if (!ParseInt(head.substr(0, comma), index) || index < 0 || static_cast<size_t>(index) >= args.size()) return std::nullopt;
  if (comma != std::string_view::npos && !ParseInt(head.substr(comma + 1), width)) return std::nullopt;
  const QString::Arg& arg = args[static_cast<size_t>(index)];

  std::string text;
  if (format.empty()) {
    text = arg.text;
  } else {
    char kind = format.front();
    int precision = -1;
    if (format.size() > 1 && !ParseInt(format.substr(1), precision)) return std::nullopt;
    switch (kind) {
      case 'D':
      case 'd':
        if (!arg.integer) return std::nullopt;
        // The zero-padded width counts the minus sign, so a negative number gets one more place:
        // -5 with D3 uses width 4 and gives "-005".
        text = fmt::format("{:0{}}", *arg.integer, std::max(precision, 1) + (*arg.integer < 0 ? 1 : 0));
        break;
      case 'F':
      case 'f':
      case 'N':
      case 'n':
        if (!arg.number) return std::nullopt;
        text = fmt::format("{:.{}f}", *arg.number, precision < 0 ? 2 : precision);
        if (kind == 'N' || kind == 'n') text = Grouped(text);
        break;
      default:
        return std::nullopt;
    }
  }
  const size_t pad = static_cast<size_t>(std::abs(width));
  if (text.size() < pad) {
    if (width > 0) text.insert(0, pad - text.size(), ' ');
    else text.append(pad - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string QString::FormatArgs(std::string_view src, const std::vector<Arg>& args) {
  shareStringBuilder.clear();
  for (size_t i = 0; i < src.size();) {
    const char c = src[i];
    const bool doubled = i + 1 < src.size() && src[i + 1] == c;
    // Tested before the placeholder case, so "{{0}}" yields the literal "{0}". A single "}" falls
    // through and is copied.
    if ((c == '{' || c == '}') && doubled) {
      shareStringBuilder.push_back(c);
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t close = src.find('}', i);
      // Without a closing brace this takes the rest of the text, which is then kept as written and
      // ends the loop.
      std::string_view whole = src.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i + 1);
      std::optional<std::string> text;
      if (close != std::string_view::npos) text = Placeholder(src.substr(i + 1, close - i - 1), args);
      if (text) {
        shareStringBuilder.append(*text);
      } else {
        engine::Log::Warn("Cannot format {} of \"{}\" with {} arguments", whole, src, args.size());
        shareStringBuilder.append(whole);
      }
      i += whole.size();
      continue;
    }
    shareStringBuilder.push_back(c);
    ++i;
  }
  return shareStringBuilder;
}
