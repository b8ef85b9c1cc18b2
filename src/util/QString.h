#pragma once
// Text building in two reused buffers, so frequent labels do not grow new ones each time.
//   QString::Concat("Lv.", 12)                 → "Lv.12"
//   QString::Format("{0}/{1:D2}", 3, 7)        → "3/07"
// Format understands {index}, {index,width} (negative: left-aligned), {index:Dn} (at least n
// digits), {index:Fn} and {index:Nn} (n decimals; N with thousands separators), and {{ }}.
#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QString {
 public:
  // One argument as composite formatting sees it: its text, and its number when it is one.
  struct Arg {
    std::string text;
    std::optional<long long> integer;
    std::optional<double> number;

    template <class T>
    static Arg Of(const T& value) {
      Arg a;
      if constexpr (std::is_same_v<T, bool>) {
        a.text = value ? "True" : "False";
      } else if constexpr (std::is_integral_v<T>) {
        a.text = fmt::format("{}", value);
        a.integer = static_cast<long long>(value);
        a.number = static_cast<double>(value);
      } else if constexpr (std::is_floating_point_v<T>) {
        a.text = fmt::format("{}", value);
        a.number = static_cast<double>(value);
      } else {
        a.text = fmt::format("{}", value);
      }
      return a;
    }
  };

  template <class... A>
  static std::string Concat(const A&... args) {
    stringBuilder.clear();
    (stringBuilder.append(Arg::Of(args).text), ...);
    return stringBuilder;
  }

  template <class... A>
  static std::string Format(std::string_view src, const A&... args) {
    std::vector<Arg> list;
    list.reserve(sizeof...(A));
    (list.push_back(Arg::Of(args)), ...);
    return FormatArgs(src, list);
  }
  // A placeholder that is malformed or names a missing argument is logged and kept as written.
  static std::string FormatArgs(std::string_view src, const std::vector<Arg>& args);

 private:
  static inline std::string stringBuilder;
  static inline std::string shareStringBuilder;
};
