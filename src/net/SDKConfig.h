#pragma once
// Ids and keys of the outside services, read from the deployment settings (assets/settings.json,
// overlaid by the data folder's settings.json). The same value serves every platform. Keys and
// secrets among them never go to the log.
#include <string>

struct SDKConfig {
  static std::string AttributionID();   // install-attribution app id (empty on Android builds)
  static std::string AttributionKey();  // install-attribution dev key
  static std::string PushID();
  static std::string CrashReportID();
  static std::string CrashReportKey();
  static std::string LmUrl();  // base URL of our attribution server
  static std::string LmAdminKey();
  static std::string LmAdminSecret();
  static std::string LmStringforIv();
  static std::string LmAdsKey();
  static std::string LmAdsSecret();
  static std::string RewardAdUnitID();  // built-in reward ad unit
  static std::string InterAdUnitID();   // built-in interstitial ad unit
  static std::string RedeemAppKey();
  static std::string BundleID();  // the app's package id
};
