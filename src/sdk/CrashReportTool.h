#pragma once
// Starts crash reporting, first of the outside services. On the desktop the reporter is our own
// (CrashHandler): reports go to crashes/ in the data folder, and the start after a crash logs where
// its report is, once.
#include <string>

struct CrashReportTool {
  static constexpr const char* kFolder = "crashes";

  static void Init();
  // The report the last run left, if it has not been told about yet; told (logged) and forgotten.
  // Empty when there is none.
  static std::string TakeLastReport(const std::string& folder);
};
