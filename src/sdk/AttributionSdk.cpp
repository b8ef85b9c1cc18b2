#include "sdk/AttributionSdk.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/DesktopNative.h"

namespace {
constexpr const char* kAnalyticsFile = "analytics.jsonl";
std::string& DevKey() {
  static std::string key;
  return key;
}
}  // namespace

void AttributionSdk::Init(const std::string& devKey, const std::string& appId) {
  DevKey() = devKey;
  engine::Log::Info("Attribution: initialised for app id \"{}\"{}", appId, devKey.empty() ? " without a dev key" : "");
}

void AttributionSdk::SetDebugLog(bool on) { debug_ = on; }

void AttributionSdk::Start() {
  started_ = true;
  engine::Log::Info("Attribution: started");
}

void AttributionSdk::TrackEvent(const std::string& name, const Values& values) {
  // A plain event also goes to the native layer's event tracking, which records it in the same
  // file: written here too, it would count twice.
  if (values.empty()) return;
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  // Ordered: the values keep the order they were given in.
  nlohmann::ordered_json line{{"time_ms", ms}, {"event", name}};
  nlohmann::ordered_json v = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) v[key] = value;
  line["values"] = v;
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  const std::string shownName = nlohmann::json(name).dump(-1, ' ', false, kReplace);
  std::string text;
  try {
    text = line.dump();
  } catch (const nlohmann::json::type_error&) {
    // A broken byte must cost neither the event nor the frame: it is kept as U+FFFD.
    text = line.dump(-1, ' ', false, kReplace);
    engine::Log::Warn("Analytics event {} is not valid UTF-8; recorded with its broken bytes replaced", shownName);
  }
  if (debug_) engine::Log::Info("Attribution: event {}", shownName);

  const std::filesystem::path file = std::filesystem::path(dir) / kAnalyticsFile;
  std::error_code ec;
  if (auto size = std::filesystem::file_size(file, ec); !ec && size >= DesktopNative::kAnalyticsMaxBytes) {
    std::filesystem::path previous = file;
    previous += ".1";
    std::filesystem::rename(file, previous, ec);  // replaces the previous file
    if (ec) {
      // Without a rename the file still must not grow: start it again.
      std::error_code truncated;
      std::filesystem::resize_file(file, 0, truncated);
      if (!rotateWarned_) {
        rotateWarned_ = true;
        engine::Log::Warn("{} could not be renamed to {} ({}); {}", file.string(), previous.string(), ec.message(),
                          truncated ? "events may be lost" : "it was emptied instead");
      }
    }
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Warn("Analytics event {} could not be recorded in {}", shownName, dir);
    return;
  }
  out << text << '\n';
}
