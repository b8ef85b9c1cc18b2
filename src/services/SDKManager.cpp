#include "services/SDKManager.h"

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "net/Platform.h"
#include "sdk/LMUtils.h"
#include "sdk/NativeChannel.h"
#include "sdk/PushTool.h"
#include "services/ADManager.h"
#include "services/AndroidNative.h"
#include "services/AndroidRedeem.h"
#include "services/CrashReportTool.h"

void SDKManager::Setup() {
  // The reporting tools start once a run, however often the loading scene comes back.
  if (!reportingStarted_) {
    reportingStarted_ = true;
    CrashReportTool::Init();
    PushTool::Init();
  }
  // The id comes back later, as a message on the main thread.
  LMUtils::SetActionHandler(LMUtils::ACTION_VOID_TRY_GET_GAID, [](int tag, const std::string& value) {
    OnAdvertisingId(value, tag == 1, value.empty() ? "no advertising id" : "");
  });
  NativeChannel::android_callaction_void(LMUtils::ACTION_VOID_TRY_GET_GAID, "");
  AndroidNative::InitLumoAttribution();
  Platform::openRedeem = &AndroidRedeem::OpenLumoRedeem;
  BindEvent();
}

void SDKManager::BindEvent() {
  LMUtils::OnGetFreeRewardVideoClose.Add("ADManager", &ADManager::OnAndroidRewardVideoClose);
  LMUtils::OnGetFreeRewardVideoCallback.Add("ADManager", &ADManager::OnAndroidRewardVideoComplete);
}

void SDKManager::OnAdvertisingId(const std::string& id, bool trackingEnabled, const std::string& error) {
  // Saved as it comes, empty included: the redeem service reads whatever the platform gave.
  engine::SaveStore::SetString(kAdvertisingIdKey, id);
  engine::Log::Info("SDKManager: advertising id received (tracking {}{}{})", trackingEnabled ? "allowed" : "limited",
                    error.empty() ? "" : "; ", error);
  AndroidRedeem::InitLumoRedeem();
}
