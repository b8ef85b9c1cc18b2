#pragma once
// The game's side of the native SDK: the rewarded-video calls and the handling of the SDK's messages.
// The action numbers are NativeActions', reachable here as LMUtils::ACTION_….
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sdk/NativeActions.h"

// A multicast callback. Listeners are added under a key; adding under a key already present
// replaces that listener, so binding the same handler twice never delivers a message twice.
template <class... A>
class LMEvent {
 public:
  using Fn = std::function<void(A...)>;
  void Add(const std::string& key, Fn fn) {
    for (auto& [k, f] : listeners_) {
      if (k == key) {
        f = std::move(fn);
        return;
      }
    }
    listeners_.emplace_back(key, std::move(fn));
  }
  void Remove(const std::string& key) {
    std::erase_if(listeners_, [&key](const auto& l) { return l.first == key; });
  }
  void Clear() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }
  // Walks a copy: a listener may add or remove listeners while it runs.
  void Invoke(A... args) const {
    auto copy = listeners_;
    for (auto& [key, fn] : copy) {
      if (fn) fn(args...);
    }
  }

 private:
  std::vector<std::pair<std::string, Fn>> listeners_;
};

class LMUtils : public NativeActions {
 public:
  // Rewarded videos: (value, getFreeLockKey, tag). Interstitials and the other messages: (value, tag).
  using RewardVideoCallbackDelegate = LMEvent<const std::string&, const std::string&, int>;
  using InterstitialVideoCallbackDelegate = LMEvent<const std::string&, int>;
  using MessageEvent = LMEvent<const std::string&, int>;
  static inline RewardVideoCallbackDelegate OnGetFreeRewardVideoStart;
  static inline RewardVideoCallbackDelegate OnGetFreeRewardVideoCallback;  // reward earned
  static inline RewardVideoCallbackDelegate OnGetFreeRewardVideoClose;
  static inline InterstitialVideoCallbackDelegate OnInterstitialVideoStart;
  static inline InterstitialVideoCallbackDelegate OnInterstitialVideoClose;
  // Messages the game takes but listens to nowhere yet.
  static inline MessageEvent OnAttributionConversionData;  // 14
  static inline MessageEvent OnRewardVideoLoadFailed;      // 116
  static inline MessageEvent OnRewardVideoPlayFailed;      // 117
  static inline MessageEvent OnConsentDialogFailed;        // 121
  static inline MessageEvent OnConsentStateChange;         // 122
  static inline MessageEvent OnFacebookLogin;              // 126

  // Whether the player muted all sound: a video's end then leaves the master volume at 0. The sound
  // player sets it (it sits a layer above); unset, nothing is muted.
  static inline std::function<bool()> isMasterMute;

  // Lock keys of the videos watched to the end, and the key of the video last started.
  static inline std::map<std::string, bool> s_getFreeUnlockedMap;
  static inline std::string s_lastWatchGetFreeLockKey;
  static void SetGetFreeUnlocked(const std::string& key, bool unlocked);
  static bool IsGetFreeUnlocked(const std::string& key);
  static void ClearGetFreeUnlocked();
  static std::string GetLastRewardVideoLockKey() { return s_lastWatchGetFreeLockKey; }

  // Action 109: whether a rewarded video of the ad unit can show now.
  static bool IsLeastOneRewardVideoReady(bool isBidding, const std::string& adUnit);
  // Remembers the lock key, then action 110; the answer comes as messages 100, 101 and 102.
  static void PlayHigherEcpmVideo(const std::string& getFreeLockKey, bool isBidding, const std::string& adUnit);
  static void PlayGetFreeRewardVideo(const std::string& getFreeLockKey);
  // Action 118: starts the maker's own ad source.
  static void InitLumoAds(const std::string& appKey, const std::string& appSecret);

  using OnActionCallbackDelegate = std::function<void(int callbackTag, const std::string& callbackValue)>;
  // Receives the messages no handler takes; the game sets none.
  static inline OnActionCallbackDelegate last_callback_delegate;
  // Handlers of further actions (the advertising id's answer), registered by the systems that own them.
  using ActionHandler = std::function<void(int tag, const std::string& value)>;
  static void SetActionHandler(int action, ActionHandler handler);
  static void ClearActionHandlers();

  // Dispatches one message from the SDK; false when nothing takes its action.
  static bool HandleActionCallback(int tag, const std::string& value, int action);

  static void TrackEvent(const std::string& name);
  // Action 3: one short buzz of the device.
  static void Vibrate();
  // Action 115: the reward and interstitial ad units.
  static void SetAdsUnitId(const std::string& rewardAdsUnitId, const std::string& interstitialAdsUnitId);
  static int GetVersionCode();
  static bool HasNotchInScreen();
};
