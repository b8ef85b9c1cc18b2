#pragma once
// The comma-separated table format of every table resource. A record type lists its fields once:
//
//   struct TankItem {
//     int level = 0; std::vector<int> muzzles; ItemId kind = ItemId::Chips;
//     static void CsvFields(CsvFieldMap<TankItem>& m) {
//       m.Field("level", &TankItem::level).Field("muzzles", &TankItem::muzzles).Field("kind", &TankItem::kind);
//     }
//   };
//   auto rows = CSVSerializer::Deserialize<TankItem>(text, "CSV/TankDataConfig");   // nullopt on a bad cell
//
// Header cells match a field by their text as written or in a normalised form (letters and digits,
// lower case). Empty and missing cells leave a field at its default. Arrays are quoted cells split at
// commas; enumerations are read by member name (CsvEnumNames); integers written with a "." go through
// a float and round half to even.
#include <cmath>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// Names of an enumeration's members, for cells that hold them: specialise with a `values` array of
// {name, value} pairs.
template <class E>
struct CsvEnumNames;

// How one cell converts to a field type; false when it cannot. Specialise for further types.
template <class T, class Enable = void>
struct CsvConvert;

namespace csv_detail {
inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}
}  // namespace csv_detail

template <class T>
struct CsvConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool From(std::string_view cell, T& out) {
    if (cell.find('.') != std::string_view::npos) {
      float f = 0;
      if (!csv_detail::ParseNumber(cell, f)) return false;
      const double r = std::nearbyint(static_cast<double>(f));  // the default rounding mode: half to even
      // A value the field cannot hold is no integer of it (and converting it would be undefined).
      const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
      if (!(r >= (std::is_signed_v<T> ? -limit : 0.0) && r < limit)) return false;
      out = static_cast<T>(r);
      return true;
    }
    return csv_detail::ParseNumber(cell, out);
  }
};

template <class T>
struct CsvConvert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool From(std::string_view cell, T& out) { return csv_detail::ParseNumber(cell, out); }
};

template <>
struct CsvConvert<bool> {
  static bool From(std::string_view cell, bool& out) {
    std::string s(csv_detail::Trim(cell));
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return out = true, true;
    if (s == "false") return out = false, true;
    return false;
  }
};

template <>
struct CsvConvert<std::string> {
  static bool From(std::string_view cell, std::string& out) {
    out.assign(cell);
    return true;
  }
};

template <class E>
struct CsvConvert<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool From(std::string_view cell, E& out) {
    cell = csv_detail::Trim(cell);
    for (const auto& [name, value] : CsvEnumNames<E>::values) {
      if (cell == name) {
        out = value;
        return true;
      }
    }
    return false;
  }
};

template <class X>
struct CsvConvert<std::vector<X>> {
  static bool From(std::string_view cell, std::vector<X>& out) {
    out.clear();
    while (true) {
      size_t comma = cell.find(',');
      X x{};
      if (!CsvConvert<X>::From(cell.substr(0, comma), x)) return false;
      out.push_back(std::move(x));
      if (comma == std::string_view::npos) return true;
      cell.remove_prefix(comma + 1);
    }
  }
};

template <class T>
class CsvFieldMap {
 public:
  using Setter = std::function<bool(T&, std::string_view)>;
  template <class M>
  CsvFieldMap& Field(std::string name, M T::*member) {
    fields_.emplace_back(std::move(name), [member](T& row, std::string_view cell) {
      return CsvConvert<M>::From(cell, row.*member);
    });
    return *this;
  }
  const std::vector<std::pair<std::string, Setter>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, Setter>> fields_;
};

// Where a parsed table's rows stand in its file, and whether its text ended inside a quote.
struct CsvLayout {
  std::vector<size_t> rowLines;  // the file line each row starts on (1-based)
  size_t openQuoteLine = 0;      // 0 when every quote is closed; else where the unclosed one opens
  size_t openQuoteColumn = 0;
};

// A strictly read table: its rows with the file line of each, for messages about a row.
template <class T>
struct CsvTable {
  std::string file;  // as messages name it, "CSV/LevelConfig.csv"
  std::vector<T> rows;
  std::vector<size_t> lines;  // the file line of each row

  // "CSV/LevelConfig.csv: row 3, column "brick_row"" for row k.
  std::string Place(size_t k, std::string_view column) const {
    return file + ": row " + std::to_string(lines[k]) + ", column \"" + std::string(column) + "\"";
  }
};

class CSVSerializer {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  static Rows ParseCSV(std::string_view text, char separator = ',');
  static Rows ParseCSV(std::string_view text, char separator, CsvLayout& layout);
  // "Shoot Speed" → "shootspeed"
  static std::string Normalise(std::string_view header);

  template <class T>
  static std::optional<std::vector<T>> Deserialize(std::string_view text, std::string_view tableName) {
    CsvLayout layout;
    Rows rows = ParseCSV(text, ',', layout);
    std::vector<T> out;
    std::string error;
    if (!Map(rows, layout, false, out, error)) {
      engine::Log::Error("Table {}: {}; the table is not loaded", tableName, error);
      return std::nullopt;
    }
    return out;
  }

  // The strict reading of a table the game cannot run without: every column of the record must be
  // in the header, there must be at least one row, and every quote must close. On failure `error`
  // says why, with the row (file line) and column where there is one; nothing is logged.
  template <class T>
  static std::optional<CsvTable<T>> DeserializeStrict(std::string_view text, std::string& error) {
    CsvLayout layout;
    Rows rows = ParseCSV(text, ',', layout);
    if (layout.openQuoteLine > 0) {
      error = "row " + std::to_string(layout.openQuoteLine) + ", column " + std::to_string(layout.openQuoteColumn) +
              ": a quoted cell is never closed";
      return std::nullopt;
    }
    if (rows.empty()) {
      error = "the file is empty";
      return std::nullopt;
    }
    if (rows.size() < 2) {
      error = "the file has a header but no rows";
      return std::nullopt;
    }
    CsvTable<T> table;
    if (!Map(rows, layout, true, table.rows, error)) return std::nullopt;
    table.lines.assign(layout.rowLines.begin() + 1, layout.rowLines.end());
    return table;
  }

 private:
  static std::string RowName(const CsvLayout& layout, size_t r) {
    return "row " + std::to_string(r < layout.rowLines.size() ? layout.rowLines[r] : r + 1);
  }

  template <class T>
  static bool Map(const Rows& rows, const CsvLayout& layout, bool requireColumns, std::vector<T>& out,
                  std::string& error) {
    if (rows.empty()) return true;
    std::unordered_map<std::string, size_t> columns;
    for (size_t c = 0; c < rows[0].size(); ++c) {
      columns.emplace(rows[0][c], c);
      columns.emplace(Normalise(rows[0][c]), c);
    }
    CsvFieldMap<T> map;
    T::CsvFields(map);
    // Resolve each field's column once.
    std::vector<std::pair<size_t, const typename CsvFieldMap<T>::Setter*>> bound;
    std::string missing;
    for (const auto& [name, setter] : map.fields()) {
      if (auto it = columns.find(name); it != columns.end()) {
        bound.emplace_back(it->second, &setter);
      } else {
        missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
      }
    }
    if (requireColumns && !missing.empty()) {
      error = "the header lacks the column" + std::string(missing.find(',') == std::string::npos ? " " : "s ") + missing;
      return false;
    }
    out.reserve(rows.size() - 1);
    for (size_t r = 1; r < rows.size(); ++r) {
      T record{};
      for (const auto& [column, setter] : bound) {
        if (column >= rows[r].size() || rows[r][column].empty()) continue;
        if (!(*setter)(record, rows[r][column])) {
          error = RowName(layout, r) + ", column \"" + rows[0][column] + "\": cannot read \"" + rows[r][column] + "\"";
          return false;
        }
      }
      out.push_back(std::move(record));
    }
    return true;
  }
};
