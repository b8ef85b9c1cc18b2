/*
 * Appends each event as one JSON line to a file in the data folder and moves the file aside once
 * it is full. Append builds the text, lets RotateIfFull make room and only then opens the file, so
 * the line goes to the fresh file. Without a data folder nothing is recorded.
 */
#include "sdk/AnalyticsFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace AnalyticsFile {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

void RotateIfFull(const std::filesystem::path& file) {
  static bool warned = false;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  // A file that does not exist yet sets ec and returns here. The size is tested before the append,
  // so the file can pass kMaxBytes by one line.
  if (ec || size < kMaxBytes) return;
  std::filesystem::path previous = file;
  previous += ".1";
  std::filesystem::rename(file, previous, ec);  // replaces the previous file
  if (!ec) return;
  // Without a rename the file still must not grow: start it again.
  std::error_code truncated;
  std::filesystem::resize_file(file, 0, truncated);
  if (!warned) {
    warned = true;
    engine::Log::Warn("{} could not be renamed to {} ({}); {}", file.string(), previous.string(), ec.message(),
                      truncated ? "events may be lost" : "it was emptied instead");
  }
}

}  // namespace

void Append(const std::string& event, const Values& values) {
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return;
  const int64_t ms = engine::WallClock::NowMillis();
  nlohmann::ordered_json line{{"time_ms", ms}, {"event", event}};
  if (!values.empty()) {
    nlohmann::ordered_json v = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) v[key] = value;
    line["values"] = v;
  }
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  // Made with replacement from the start, because the warnings below print it and a strict dump
  // would throw on a broken byte.
  const std::string shownName = nlohmann::json(event).dump(-1, ' ', false, kReplace);
  std::string text;
  try {
    text = line.dump();
  } catch (const nlohmann::json::type_error&) {
    // A broken byte must cost neither the event nor the frame: it is kept as U+FFFD.
    text = line.dump(-1, ' ', false, kReplace);
    engine::Log::Warn("Analytics event {} is not valid UTF-8; recorded with its broken bytes replaced", shownName);
  }
  const std::filesystem::path file = std::filesystem::path(dir) / kFileName;
  RotateIfFull(file);
  // Binary mode keeps the line end a single byte on Windows too.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Warn("Analytics event {} could not be recorded in {}", shownName, dir);
    return;
  }
  out << text << '\n';
}

}  // namespace AnalyticsFile
