#pragma once
// The game's side of the attribution service: starts it, reports the login, fetches the two remote
// settings (whether the maker's own ad source competes for videos, and the ad units) and reports
// every completed video. A failed login or configuration request is tried again after 2, 4, 8, 16,
// 32 and then 64 s of real time; the failure counters are never reset during a run.
#include <memory>
#include <string>

#include "services/ADManager.h"

class AndroidNative {
 public:
  static inline int retryTimes = 0;  // failed configuration rounds
  static inline int retryLogin = 0;  // failed login reports

  static void InitLumoAttribution();
  static void LoadConfig();
  static void LumoAttributionLogin();
  static void LumoAttributionConfig();
  static void LumoAdConfig(int status);
  static void LumoAttrbutionAdReport(ADType type, const std::string& impressionData);
  // The current activity; the desktop has none.
  static void* Current() { return nullptr; }

  // Seconds of real time before the next try after `failures` failures: 2^min(6, failures).
  static float RetryDelay(int failures);
  // After a failure, `again` in RetryDelay(++failures) s of real time, unless one is already waiting;
  // a retry scheduled before `generation` moved on (a reset) does nothing. Logs "`what` in N s".
  static void Retry(bool& pending, int& failures, const int& generation, const char* what, void (*again)());
  // Reads one configuration answer ({"info", "status", "data": {key: text}}) and applies its keys.
  static void ApplyConfiguration(const std::string& data);

  // The service's answers, on the main thread.
  static void OnInitialized();
  static void OnApiResponse(const std::string& methodName, bool success, const std::string& data);

  // Counters and pending retries back to a fresh start (tests).
  static void Reset();

 private:
  static inline bool loginRetryPending_ = false;
  static inline bool configRetryPending_ = false;
  static inline int generation_ = 0;  // retries scheduled before a Reset do nothing
};
