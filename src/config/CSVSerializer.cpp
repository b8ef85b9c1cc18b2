/*
 * Turns table text into rows of cells in one pass over the characters, with a flag for being
 * inside quotes. Rows and their starting file lines are stored together, so the two lists stay
 * parallel for error messages.
 */
#include "config/CSVSerializer.h"

#include <cctype>

CSVSerializer::Rows CSVSerializer::ParseCSV(std::string_view text, char separator) {
  CsvLayout layout;
  return ParseCSV(text, separator, layout);
}

CSVSerializer::Rows CSVSerializer::ParseCSV(std::string_view text, char separator, CsvLayout& layout) {
  layout = {};
  Rows rows;
  size_t line = 1, rowLine = 1, quoteLine = 0, quoteColumn = 0;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  // A trailing empty cell is dropped and a blank line adds no row: "a,b," gives two cells, and the
  // "\n" of "\r\n" finds nothing left to end.
  auto endRow = [&] {
    if (!cell.empty()) row.push_back(std::move(cell));
    cell.clear();
    if (!row.empty()) {
      rows.push_back(std::move(row));
      layout.rowLines.push_back(rowLine);
    }
    row.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    // Counted inside quotes too, so later rows keep their true file line.
    if (ch == '\n') ++line;
    // A row starts on the line of its first character.
    if (row.empty() && cell.empty() && !quoted && ch != '\r' && ch != '\n') rowLine = line;
    if (quoted) {
      char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (ch == '\\' && next == '"') {
        cell.push_back('"');
        ++i;
      } else if (ch == '"' && next == '"') {
        cell.push_back('"');
        ++i;
      } else if (ch == '\\' && next == 'n') {
        cell.push_back('\n');
        ++i;
      } else if (ch == '"') {
        // The quoted cell ends here; a separator right after it belongs to it.
        quoted = false;
        row.push_back(std::move(cell));
        cell.clear();
        // Otherwise the separator would add an empty cell: "1,2",3 must give two cells, not three.
        if (next == separator) ++i;
      } else {
        cell.push_back(ch);
      }
      continue;
    }
    if (ch == separator) {
      row.push_back(std::move(cell));
      cell.clear();
    } else if (ch == '\r' || ch == '\n') {
      endRow();
    } else if (ch == '"') {
      quoted = true;
      quoteLine = line;
      quoteColumn = row.size() + 1;
    } else {
      cell.push_back(ch);
    }
  }
  // Text after the unclosed quote still becomes the last cell; DeserializeStrict rejects the table
  // by openQuoteLine.
  if (quoted) {
    layout.openQuoteLine = quoteLine;
    layout.openQuoteColumn = quoteColumn;
  }
  endRow();
  return rows;
}

std::string CSVSerializer::Normalise(std::string_view header) {
  std::string out;
  for (char c : header) {
    // std::isalnum is undefined for negative char values, hence the cast.
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) out.push_back(static_cast<char>(std::tolower(u)));
  }
  return out;
}
