#pragma once
// The game's side of the native SDK: action numbers and the handling of the SDK's messages.
#include <functional>
#include <string>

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

  using OnActionCallbackDelegate = std::function<void(int callbackTag, const std::string& callbackValue)>;
  // Receives the messages no handler takes; the game sets none.
  static inline OnActionCallbackDelegate last_callback_delegate;
  // Message handlers by action, registered by the systems that own them (rewarded video, attribution).
  using ActionHandler = std::function<void(int tag, const std::string& value)>;
  static void SetActionHandler(int action, ActionHandler handler);
  static void ClearActionHandlers();

  // Dispatches one message from the SDK; false when no handler takes its action.
  static bool HandleActionCallback(int tag, const std::string& value, int action);

  static void TrackEvent(const std::string& name);
  // Action 115: the reward and interstitial ad units.
  static void SetAdsUnitId(const std::string& rewardAdsUnitId, const std::string& interstitialAdsUnitId);
  static int GetVersionCode();
  static bool HasNotchInScreen();
};
