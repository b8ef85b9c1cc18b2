/*
 * Prepares the crash folder, logs a crash of the last run and then installs the crash handler.
 * Each obstacle on the way ends Init with a log line, and the game goes on without crash
 * reporting.
 */
#include "services/CrashReportTool.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "net/SDKConfig.h"
#include "sdk/CrashHandler.h"

namespace fs = std::filesystem;

void CrashReportTool::Init() {
  if (kLeftToSanitizer) {
    engine::Log::Info("CrashReportTool: crash reporting is left to the sanitizer in this build");
    return;
  }
  const std::string& dataDir = engine::Application::persistentDataPath();
  if (dataDir.empty()) {
    engine::Log::Info("CrashReportTool: crash reporting is off: there is no data folder");
    return;
  }
  const fs::path folder = fs::path(dataDir) / kFolder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    engine::Log::Warn("CrashReportTool: crash reporting is off: {} cannot be made ({})", folder.string(), ec.message());
    return;
  }
  // Before Install, so the pointer file read and removed here is the last run's and not one this
  // run's handler has written.
  TakeLastReport(folder.string());
  // No debug mode: a report is only ever written for a real crash.
  if (CrashHandler::Install(folder.string(), engine::Application::version(), SDKConfig::CrashReportID())) {
    engine::Log::Info("CrashReportTool: crash reporting on, reports go to {}", folder.string());
  }
}

std::string CrashReportTool::TakeLastReport(const std::string& folder) {
  const fs::path pending = fs::path(folder) / CrashHandler::kPendingFile;
  std::error_code ec;
  if (!fs::exists(pending, ec)) return {};
  std::string name;
  std::getline(std::ifstream(pending), name);
  // Removed before the name is checked, so even a bad pointer is logged once and not at each
  // start. The stream above is a temporary and already closed.
  fs::remove(pending, ec);
  // Only a plain file name of this folder: the pointer file is outside data like any other.
  const fs::path report = fs::path(folder) / fs::path(name).filename();
  // "a/b.txt" differs from its file name "b.txt" and is refused. ".." equals its own file name but
  // is a folder, so the regular-file test stops it.
  if (name.empty() || fs::path(name).filename() != name || !fs::is_regular_file(report, ec)) {
    engine::Log::Warn("CrashReportTool: the last run crashed, but its report is missing");
    return {};
  }
  engine::Log::Warn("CrashReportTool: the last run crashed; its report is {}", report.string());
  return report.string();
}
