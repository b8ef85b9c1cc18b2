#pragma once
// The tables read at start-up. The game cannot run on a table that is missing, empty, cut short by
// an open quote, without one of its columns or with a cell it cannot read: such a table stops the
// start-up with one message naming the file and why. A row that can be mended is logged with its
// file, row and column by the table itself (CsvTable::Place).
#include <optional>
#include <string>
#include <string_view>

#include "config/CSVSerializer.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

// Reads "CSV/Name" (the file CSV/Name.csv). When it cannot be used: logs `missingLine` (the table's
// own message) if the file is missing, fails the start-up and answers nothing.
template <class T>
std::optional<CsvTable<T>> LoadStartupTable(std::string_view path, const char* missingLine = nullptr) {
  const std::string file = std::string(path) + ".csv";
  auto text = engine::Assets::ReadText(file);
  if (!text) {
    if (missingLine) engine::Log::Error(missingLine);
    engine::Application::FailStartup(file + ": the file is missing");
    return std::nullopt;
  }
  std::string why;
  auto table = CSVSerializer::DeserializeStrict<T>(*text, why);
  if (!table) {
    engine::Application::FailStartup(file + ": " + why);
    return table;
  }
  table->file = file;
  return table;
}
