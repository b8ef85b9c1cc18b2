#include "sdk/LMUtils.h"

#include <charconv>
#include <map>

#include "sdk/NativeChannel.h"

namespace {
std::map<int, LMUtils::ActionHandler>& Handlers() {
  static std::map<int, LMUtils::ActionHandler> handlers;
  return handlers;
}
}  // namespace

void LMUtils::SetActionHandler(int action, ActionHandler handler) { Handlers()[action] = std::move(handler); }
void LMUtils::ClearActionHandlers() { Handlers().clear(); }

bool LMUtils::HandleActionCallback(int tag, const std::string& value, int action) {
  auto it = Handlers().find(action);
  if (it == Handlers().end() || !it->second) return false;
  // A handler may clear or replace itself: the copy keeps it alive until it returns.
  ActionHandler handler = it->second;
  handler(tag, value);
  return true;
}

void LMUtils::TrackEvent(const std::string& name) { NativeChannel::android_callaction_void(ACTION_VOID_TRACK_EVENT, name); }

void LMUtils::SetAdsUnitId(const std::string& rewardAdsUnitId, const std::string& interstitialAdsUnitId) {
  NativeChannel::android_callaction_void(ACTION_VOID_SET_ADS_UNIT_ID, rewardAdsUnitId + ";" + interstitialAdsUnitId);
}

int LMUtils::GetVersionCode() {
  std::string text = NativeChannel::android_callaction_retstring(ACTION_RETSTR_GET_VERSION_CODE, "");
  int code = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), code);
  return r.ec == std::errc() ? code : 0;
}

bool LMUtils::HasNotchInScreen() {
  return NativeChannel::android_callaction_retstring(ACTION_RETSTR_HAS_NOTCH_IN_SCREEN, "") == "Y";
}
