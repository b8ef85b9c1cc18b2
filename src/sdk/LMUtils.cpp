/*
 * Carries the game's calls to the native layer as numbered actions and turns the numbered messages
 * that come back into events. Arguments travel as one string joined with ";", and questions are
 * answered with text. HandleActionCallback serves its built-in actions first, then the registered
 * handlers. Both directions share the last lock key and the unlocked map, so starting a video
 * decides which key its later reward opens.
 */
#include "sdk/LMUtils.h"

#include <charconv>
#include <map>

#include "engine/audio/AudioSource.h"
#include "sdk/NativeChannel.h"

namespace {
// Built on first use, so a handler can be registered even while other files' statics are still
// being set up.
std::map<int, LMUtils::ActionHandler>& Handlers() {
  static std::map<int, LMUtils::ActionHandler> handlers;
  return handlers;
}
}  // namespace

void LMUtils::SetActionHandler(int action, ActionHandler handler) { Handlers()[action] = std::move(handler); }
void LMUtils::ClearActionHandlers() { Handlers().clear(); }

void LMUtils::SetGetFreeUnlocked(const std::string& key, bool unlocked) { s_getFreeUnlockedMap[key] = unlocked; }

// Looks the key up with find, so asking adds no entry; a key never set reads as locked.
bool LMUtils::IsGetFreeUnlocked(const std::string& key) {
  auto it = s_getFreeUnlockedMap.find(key);
  return it != s_getFreeUnlockedMap.end() && it->second;
}

void LMUtils::ClearGetFreeUnlocked() { s_getFreeUnlockedMap.clear(); }

namespace {
std::string YesNo(bool yes) { return yes ? "Y" : "N"; }
// Goes back to full volume, not to the level before the video; under master mute the volume is
// left as it is.
void SetMasterVolumeAfterVideo() {
  if (!(LMUtils::isMasterMute && LMUtils::isMasterMute())) engine::AudioListener::SetVolume(1.0f);
}
}  // namespace

bool LMUtils::IsLeastOneRewardVideoReady(bool isBidding, const std::string& adUnit) {
  // With bidding on and unit "abc" the parameter is "Y;abc". An answer other than exactly "Y"
  // counts as not ready.
  return NativeChannel::android_callaction_retstring(ACTION_VOID_LEAST_ONE_HAS_REWARDED, YesNo(isBidding) + ";" + adUnit) ==
         "Y";
}

void LMUtils::PlayHigherEcpmVideo(const std::string& getFreeLockKey, bool isBidding, const std::string& adUnit) {
  // Must come before the native call: a message is matched to whichever key is stored when it
  // arrives.
  PlayGetFreeRewardVideo(getFreeLockKey);
  NativeChannel::android_callaction_void(ACTION_VOID_PLAY_HIGHER_REWARDED, YesNo(isBidding) + ";" + adUnit);
}

void LMUtils::PlayGetFreeRewardVideo(const std::string& getFreeLockKey) {
  s_lastWatchGetFreeLockKey = getFreeLockKey;
  // Locks the key again, so a reward from an earlier viewing does not count for this one.
  SetGetFreeUnlocked(getFreeLockKey, false);
}

void LMUtils::InitLumoAds(const std::string& appKey, const std::string& appSecret) {
  NativeChannel::android_callaction_void(ACTION_VOID_INIT_LUMO_ADS, appKey + ";" + appSecret);
}

bool LMUtils::HandleActionCallback(int tag, const std::string& value, int action) {
  // The key is copied: a listener may start the next video, which changes it.
  const std::string key = s_lastWatchGetFreeLockKey;
  switch (action) {
    case ACTION_VOID_CALLBACK_VIDEO_START:
      engine::AudioListener::SetVolume(0.0f);
      OnGetFreeRewardVideoStart.Invoke(value, key, tag);
      return true;
    case ACTION_VOID_CALLBACK_VIDEO_REWARD:
      // Set before the listeners run, so they already find the key unlocked.
      SetGetFreeUnlocked(key, true);
      OnGetFreeRewardVideoCallback.Invoke(value, key, tag);
      return true;
    case ACTION_VOID_CALLBACK_VIDEO_CLOSE:
      SetMasterVolumeAfterVideo();
      OnGetFreeRewardVideoClose.Invoke(value, key, tag);
      return true;
    case ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_START:
      engine::AudioListener::SetVolume(0.0f);
      OnInterstitialVideoStart.Invoke(value, tag);
      return true;
    case ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_CLOSE:
      SetMasterVolumeAfterVideo();
      OnInterstitialVideoClose.Invoke(value, tag);
      return true;
    case ACTION_RETSTR_GET_ATTRIBUTION_CONVER_DATA: OnAttributionConversionData.Invoke(value, tag); return true;
    case ACTION_VOID_NETWORK_REWARDED_LOAD_FAILED: OnRewardVideoLoadFailed.Invoke(value, tag); return true;
    case ACTION_VOID_NETWORK_REWARDED_PLAY_FAILED: OnRewardVideoPlayFailed.Invoke(value, tag); return true;
    case ACTION_RETSTR_LOAD_CONSENT_DIALOG_FAILED: OnConsentDialogFailed.Invoke(value, tag); return true;
    case ACTION_RETSTR_CONSENT_STATE_CHANGE: OnConsentStateChange.Invoke(value, tag); return true;
    case ACTION_RETSTR_CALLBACK_FACEBOOK_LOGIN: OnFacebookLogin.Invoke(value, tag); return true;
    default: break;
  }
  // The built-in actions have returned by now, so a handler registered for one of them is not
  // reached.
  auto it = Handlers().find(action);
  if (it == Handlers().end() || !it->second) return false;
  // A handler may clear or replace itself: the copy keeps it alive until it returns.
  ActionHandler handler = it->second;
  handler(tag, value);
  return true;
}

void LMUtils::TrackEvent(const std::string& name) { NativeChannel::android_callaction_void(ACTION_VOID_TRACK_EVENT, name); }

void LMUtils::Vibrate() { NativeChannel::android_callaction_void(ACTION_VOID_CALLBACK_VIBRATE, ""); }

void LMUtils::SetAdsUnitId(const std::string& rewardAdsUnitId, const std::string& interstitialAdsUnitId) {
  // DesktopNative splits at the first ";", so the reward unit must not contain one.
  NativeChannel::android_callaction_void(ACTION_VOID_SET_ADS_UNIT_ID, rewardAdsUnitId + ";" + interstitialAdsUnitId);
}

int LMUtils::GetVersionCode() {
  std::string text = NativeChannel::android_callaction_retstring(ACTION_RETSTR_GET_VERSION_CODE, "");
  int code = 0;
  // Reads leading digits without throwing: "12a" gives 12, while "N", empty text or a number too
  // large for int gives 0.
  auto r = std::from_chars(text.data(), text.data() + text.size(), code);
  return r.ec == std::errc() ? code : 0;
}

bool LMUtils::HasNotchInScreen() {
  return NativeChannel::android_callaction_retstring(ACTION_RETSTR_HAS_NOTCH_IN_SCREEN, "") == "Y";
}
