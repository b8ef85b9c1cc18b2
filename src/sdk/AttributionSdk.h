#pragma once
// The desktop's stand-in for the install-attribution SDK: started with an app id and a dev key, it
// records each event that carries values (the revenue event), with the values in the order given,
// as one JSON line of analytics.jsonl in the data folder. Plain events reach that file once, through
// the native layer's event tracking.
#include <string>
#include <utility>
#include <vector>

class AttributionSdk {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  // The key is held for the SDK's own use and never shown.
  static void Init(const std::string& devKey, const std::string& appId);
  static void SetDebugLog(bool on);
  static void Start();
  static bool started() { return started_; }

  static void TrackEvent(const std::string& name, const Values& values = {});
  // The SDK's id for this device; the desktop has none.
  static std::string DeviceId() { return ""; }

 private:
  static inline bool started_ = false;
  static inline bool debug_ = false;
};
