/*
 * Gives each setting a getter of its own: all of them pass a fixed key to one helper, which asks
 * the settings again at every call, so nothing is cached here.
 */
#include "net/SDKConfig.h"

#include "sdk/SettingsFile.h"

namespace {
// The second argument is the fallback for a missing key, so a getter reports no failure and its
// caller has to cope with an empty string.
std::string Setting(const char* key) { return SettingsFile::String(key, ""); }
}  // namespace

std::string SDKConfig::AttributionID() { return Setting("A_AttributionID"); }
std::string SDKConfig::AttributionKey() { return Setting("A_AttributionKey"); }
std::string SDKConfig::PushID() { return Setting("A_PushID"); }
std::string SDKConfig::CrashReportID() { return Setting("A_CrashReportID"); }
std::string SDKConfig::CrashReportKey() { return Setting("A_CrashReportKey"); }
std::string SDKConfig::LmUrl() { return Setting("A_LmUrl"); }
std::string SDKConfig::LmAdminKey() { return Setting("A_LmAdminKey"); }
std::string SDKConfig::LmAdminSecret() { return Setting("A_LmAdminSecret"); }
std::string SDKConfig::LmStringforIv() { return Setting("A_LmStringforIv"); }
std::string SDKConfig::LmAdsKey() { return Setting("A_LmAdsKey"); }
std::string SDKConfig::LmAdsSecret() { return Setting("A_LmAdsSecret"); }
std::string SDKConfig::RewardAdUnitID() { return Setting("A_RewardAdUnitID"); }
std::string SDKConfig::InterAdUnitID() { return Setting("A_InterAdUnitID"); }
std::string SDKConfig::RedeemAppKey() { return Setting("A_RedeemAppKey"); }
std::string SDKConfig::BundleID() { return Setting("A_BundleID"); }
