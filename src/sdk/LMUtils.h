#pragma once
// The game's side of the native SDK: action numbers, the rewarded-video calls and the handling of
// the SDK's messages.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

class LMUtils {
 public:
  static constexpr int ACTION_RETSTR_GET_PACKAGENAME = 1;
  static constexpr int ACTION_RETSTR_CHECK_NETWORK_AVAILABLE = 2;
  static constexpr int ACTION_VOID_CALLBACK_VIBRATE = 3;
  static constexpr int ACTION_VOID_SENDMAIL = 4;
  static constexpr int ACTION_VOID_TRY_GET_GAID = 5;
  static constexpr int ACTION_RETSTR_IS_GAID_GOT = 6;
  static constexpr int ACTION_RETSTR_GET_GAID = 8;
  static constexpr int ACTION_RETSTR_GET_ATTRIBUTION_ID = 9;
  static constexpr int ACTION_RETSTR_GET_UUID = 10;
  static constexpr int ACTION_RETSTR_GET_DEVICE_INFO = 11;
  static constexpr int ACTION_RETSTR_GET_VERSION_CODE = 12;
  static constexpr int ACTION_RETSTR_GET_VERSION_NAME = 13;
  static constexpr int ACTION_RETSTR_GET_ATTRIBUTION_CONVER_DATA = 14;
  static constexpr int ACTION_RETSTR_HAS_NOTCH_IN_SCREEN = 15;
  static constexpr int ACTION_RETSTR_GET_TIME_ZONE = 16;
  static constexpr int ACTION_RETSTR_GET_LANGUAGE = 17;
  static constexpr int ACTION_VOID_GOTO_MARKET_DETAIL = 18;
  static constexpr int ACTION_VOID_SET_CLIP_TEXT = 19;
  static constexpr int ACTION_VOID_APPLE_REVIEW = 20;
  static constexpr int ACTION_RETSTR_GET_SYSTEM_VERSION = 21;
  static constexpr int ACTION_VOID_CALLBACK_VIDEO_START = 100;
  static constexpr int ACTION_VOID_CALLBACK_VIDEO_REWARD = 101;
  static constexpr int ACTION_VOID_CALLBACK_VIDEO_CLOSE = 102;
  static constexpr int ACTION_VOID_PLAY_LUMO_ADS = 103;
  static constexpr int ACTION_VOID_PLAY_NETWORK_REWARD = 104;
  static constexpr int ACTION_VOID_LUMO_HAS_REWARDED = 105;
  static constexpr int ACTION_VOID_NETWORK_HAS_REWARDED = 106;
  static constexpr int ACTION_VOID_TRACK_REVENUE = 107;
  static constexpr int ACTION_VOID_TRACK_EVENT = 108;
  static constexpr int ACTION_VOID_LEAST_ONE_HAS_REWARDED = 109;
  static constexpr int ACTION_VOID_PLAY_HIGHER_REWARDED = 110;
  static constexpr int ACTION_VOID_PLAY_NETWORK_INTERSTITIAL = 111;
  static constexpr int ACTION_RETSTR_NETWORK_HAS_INTERSTITIAL = 112;
  static constexpr int ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_START = 113;
  static constexpr int ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_CLOSE = 114;
  static constexpr int ACTION_VOID_SET_ADS_UNIT_ID = 115;
  static constexpr int ACTION_VOID_NETWORK_REWARDED_LOAD_FAILED = 116;
  static constexpr int ACTION_VOID_NETWORK_REWARDED_PLAY_FAILED = 117;
  static constexpr int ACTION_VOID_INIT_LUMO_ADS = 118;
  static constexpr int ACTION_VOID_FORCE_GDPR_APPLIES = 119;
  static constexpr int ACTION_VOID_LOAD_CONSENT_DIALOG = 120;
  static constexpr int ACTION_RETSTR_LOAD_CONSENT_DIALOG_FAILED = 121;
  static constexpr int ACTION_RETSTR_CONSENT_STATE_CHANGE = 122;
  static constexpr int ACTION_VOID_LEAST_ONE_HAS_INTERSTITIAL = 123;
  static constexpr int ACTION_VOID_PLAY_HIGHER_INTERSTITIAL = 124;
  static constexpr int ACTION_VOID_LOGIN_FACEBOOK = 125;
  static constexpr int ACTION_RETSTR_CALLBACK_FACEBOOK_LOGIN = 126;
  static constexpr const char* ACTION_MESSAGE_SEPARATOR = "#$#";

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
