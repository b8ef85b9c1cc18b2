#pragma once
// Rewarded videos: the one way to pay a reward for a video. PlayRewardVideo checks the switch, the
// daily budget and readiness, asks the SDK to show a video, and runs the caller's action only when
// the SDK reports the video watched to the end; then it counts the view and reports the revenue.
#include <functional>
#include <string>

// The placement of a video; its value is also the video's lock key and the reported ad type.
enum class ADType : int {
  None = 0,
  ShootSpeed = 10001,
  DoubleScore = 10002,
  AutoMerge = 10003,
  ShopFreeTank = 10004,
  TankBox = 10005,
  FreeLevelUP = 10006,
  BuyScore = 10007,
  OfflineReward = 10008,
};

// One impression as the SDK describes it.
struct ADInfo {
  double publisher_revenue = 0.0;
  std::string network_name;
  std::string network_placement_id;
  std::string adgroup_name;
};

// Ad units as the attribution server delivers them; only reward and inter are used.
struct AdUnitConfig {
  std::string reward;
  std::string inter;
  std::string banner;
  std::string native;
};

class ADManager {
 public:
  static inline std::string defaultID;  // the reward ad unit; the built-in one until the server sends one
  static inline bool isRace = false;
  static inline bool isBidding = false;
  static inline bool isComplete = false;
  static inline std::string network_id = "Default";
  static inline std::string ad_source = "Default";
  static inline std::string reven = "0";
  static inline ADType adType = ADType::None;
  static inline std::string impressionData;
  // The reward of the request now open; it runs at most once.
  static inline std::function<void()> OnRewardVideoClose;
  // Told of each video watched to the end, after its reward; the attribution service (AndroidNative,
  // which builds on this class) sets it to report the impression.
  static inline std::function<void(ADType type, const std::string& impressionData)> onVideoWatched;

  static bool RewardVideoReady();
  static void PlayRewardVideo(ADType type, std::function<void()> action);

  // Bound to LMUtils' reward and close events at start-up.
  static void OnAndroidRewardVideoComplete(const std::string& value, const std::string& getFreeLockKey, int tag);
  static void OnAndroidRewardVideoClose(const std::string& value, const std::string& getFreeLockKey, int tag);
  static void OnRewardVideoClosed(bool flag);

  // The placement's analytics prefix followed by the tail ("Double_AD_" + "watch"); none outside the table.
  static void ADEvent(ADType type, const std::string& eventTail);
  static const char* EventPrefix(ADType type);
  // Reads the SDK's impression JSON; false (and a log line) when it cannot be read.
  static bool ParseADInfo(const std::string& json, ADInfo& out);

  // Whether a play request waits for its close message.
  static bool requestOpen() { return requestOpen_; }
  // Back to the state of a fresh start (tests).
  static void Reset();

 private:
  static inline bool requestOpen_ = false;
};
