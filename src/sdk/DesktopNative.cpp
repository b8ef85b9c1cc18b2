#include "sdk/DesktopNative.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/LMUtils.h"
#include "sdk/SettingsFile.h"

namespace {
constexpr const char* kAnalyticsFile = "analytics.jsonl";
}  // namespace

void DesktopNative::CallVoid(int action, const std::string& param) {
  switch (action) {
    case LMUtils::ACTION_VOID_TRACK_EVENT: TrackEvent(param); return;
    default:
      // The parameter may carry keys (ads app key and secret), so only the action is logged.
      engine::Log::Info("Native action {} is not available on this platform", action);
      return;
  }
}

std::string DesktopNative::CallRetString(int action, const std::string& /*param*/) {
  switch (action) {
    case LMUtils::ACTION_RETSTR_GET_VERSION_CODE: return std::to_string(SettingsFile::Int("versionCode", 1));
    case LMUtils::ACTION_RETSTR_HAS_NOTCH_IN_SCREEN: return SettingsFile::Bool("hasNotch", false) ? "Y" : "N";
    default:
      engine::Log::Info("Native action {} is not available on this platform; answered N", action);
      return "N";
  }
}

void DesktopNative::TrackEvent(const std::string& name) {
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return;
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  nlohmann::json line{{"time_ms", ms}, {"event", name}};
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  const std::string shownName = nlohmann::json(name).dump(-1, ' ', false, kReplace);
  std::string text;
  try {
    text = line.dump();
  } catch (const nlohmann::json::type_error&) {
    // A broken byte in a name must cost neither the event nor the frame: it is kept as U+FFFD.
    text = line.dump(-1, ' ', false, kReplace);
    engine::Log::Warn("Analytics event {} is not valid UTF-8; recorded with its broken bytes replaced", shownName);
  }
  std::filesystem::path file = std::filesystem::path(dir) / kAnalyticsFile;
  RotateIfFull(file);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Warn("Analytics event {} could not be recorded in {}", shownName, dir);
    return;
  }
  out << text << '\n';
}

void DesktopNative::RotateIfFull(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size < kAnalyticsMaxBytes) return;
  std::filesystem::path previous = file;
  previous += ".1";
  std::filesystem::rename(file, previous, ec);  // replaces the previous file
  if (!ec) return;
  // Without a rename the file still must not grow: start it again.
  std::error_code truncated;
  std::filesystem::resize_file(file, 0, truncated);
  if (!rotateWarned_) {
    rotateWarned_ = true;
    engine::Log::Warn("{} could not be renamed to {} ({}); {}", file.string(), previous.string(), ec.message(),
                      truncated ? "events may be lost" : "it was emptied instead");
  }
}
