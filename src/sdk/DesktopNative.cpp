#include "sdk/DesktopNative.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/LMUtils.h"
#include "sdk/SettingsFile.h"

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
  std::ofstream out(std::filesystem::path(dir) / "analytics.jsonl", std::ios::app);
  if (!out) {
    engine::Log::Warn("Analytics event \"{}\" could not be recorded in {}", name, dir);
    return;
  }
  out << line.dump() << '\n';
}
