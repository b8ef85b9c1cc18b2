#pragma once
// Starts crash reporting, first of the outside services. On the desktop the reporter is our own
// (CrashHandler): reports go to crashes/ in the data folder, and the start after a crash logs where
// its report is, once.
#include <string>

// Builds under AddressSanitizer keep its own report of a fault: it says more than ours would.
#if defined(__SANITIZE_ADDRESS__)
#define BB_CRASHES_LEFT_TO_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BB_CRASHES_LEFT_TO_SANITIZER 1
#endif
#endif

struct CrashReportTool {
  static constexpr const char* kFolder = "crashes";
#if defined(BB_CRASHES_LEFT_TO_SANITIZER)
  static constexpr bool kLeftToSanitizer = true;
#else
  static constexpr bool kLeftToSanitizer = false;
#endif

  static void Init();
  // The report the last run left, if it has not been told about yet; told (logged) and forgotten.
  // Empty when there is none.
  static std::string TakeLastReport(const std::string& folder);
};
