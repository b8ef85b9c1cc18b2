#pragma once
// The desktop's stand-in for the maker's native SDK. It answers from the settings file and records
// tracked events in analytics.jsonl in the data folder (AnalyticsFile). A rewarded video is our own
// overlay (VideoOverlay): action 109 answers whether one can show now, action 110 opens it. Actions it
// does not provide are logged and answered "N", which every caller treats as "no".
#include "sdk/NativeSdk.h"

class DesktopNative : public NativeSdk {
 public:
  void CallVoid(int action, const std::string& param) override;
  std::string CallRetString(int action, const std::string& param) override;

 private:
  void TrackEvent(const std::string& name);
  bool VideoReady();
  void PlayVideo(const std::string& param);
};
