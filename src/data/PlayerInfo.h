#pragma once
// The player profile: tutorial flags, the check-in calendar, the daily spin and the registration.
// Every setter writes its key at once.
#include <cstdint>

class PlayerInfo {
 public:
  // mGuideIndex walks the guided first moves over steps 1..kLastGuideStep; past them it stays above.
  static constexpr int kLastGuideStep = 8;

  // Starts at 1. The change of day moves it on only if the day was checked, and past 14 it returns
  // to 8, so days 1 to 7 come once.
  int mCheckIn = 1;
  bool mIsChecked = false;
  bool mIsSpined = false;
  bool mGuideTips = false;
  int mGuideIndex = 9;
  int mBubblesTimes = 0;
  bool mGuideBattle1 = false;
  bool mGuideBattle2 = false;
  bool mGuideHandAim = false;
  // Stamp of the next local midnight, compared with TimeUtil::GetTimeStamp.
  int64_t mAcrossDayTime = 0;
  int64_t mRegisteredTime = 0;
  int mRegisteredVersion = 0;

  static PlayerInfo LoadPlayer();

  int GetCheckIn() const { return mCheckIn; }
  void SetCheckIn(int day);
  bool GetIsChecked() const { return mIsChecked; }
  void SetIsChecked(bool v);
  bool GetIsSpined() const { return mIsSpined; }
  void SetIsSpined(bool v);
  bool GetGuideTips() const { return mGuideTips; }
  void SetGuideTips(bool v);
  int GetGuideIndex() const { return mGuideIndex; }
  void SetGuideIndex(int v);
  int GetBubblesTimes() const { return mBubblesTimes; }
  void SetBubblesTimes(int v);
  bool GetGuideBattle1() const { return mGuideBattle1; }
  void SetGuideBattle1(bool v);
  bool GetGuideBattle2() const { return mGuideBattle2; }
  void SetGuideBattle2(bool v);
  bool GetGuideHandAim() const { return mGuideHandAim; }
  void SetGuideHandAim(bool v);
  int64_t GetAcrossDayTime() const { return mAcrossDayTime; }
  void SetAcrossDayTime(int64_t v);
  int64_t GetRegisteredTime() const { return mRegisteredTime; }
  int GetRegisteredVersion() const { return mRegisteredVersion; }
};
