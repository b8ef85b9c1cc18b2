/*
 * Reads the profile out of SaveStore in one pass and writes it back one field at a time.
 * LoadPlayer returns a complete object with a default for each missing key; from then on a setter
 * changes the member and its key together, so the two agree.
 */
#include "data/PlayerInfo.h"

#include "config/GameConst.h"
#include "data/TimeUtil.h"
#include "engine/store/SaveStore.h"

using engine::SaveStore;

PlayerInfo PlayerInfo::LoadPlayer() {
  PlayerInfo p;
  p.mCheckIn = SaveStore::GetInt("mCheckIn", 1);
  p.mIsChecked = SaveStore::GetBool("mIsChecked", false);
  p.mIsSpined = SaveStore::GetBool("mIsSpined", false);
  p.mGuideTips = SaveStore::GetBool("mGuideTips", false);
  // A profile without a stored step reads as 9. PlayerManager::NewUserInit therefore tests for the
  // key itself, not for this value, before it puts a new player on step 1.
  p.mGuideIndex = SaveStore::GetInt("mGuideIndex", 9);
  p.mBubblesTimes = SaveStore::GetInt("mBubblesTimes", 0);
  p.mGuideBattle1 = SaveStore::GetBool("mGuideBattle1", false);
  p.mGuideBattle2 = SaveStore::GetBool("mGuideBattle2", false);
  p.mGuideHandAim = SaveStore::GetBool("mGuideHandAim", false);
  // The 0 for a missing key matters: PlayerManager::Setup takes a value of 0 or less as the sign
  // of a new player.
  p.mAcrossDayTime = SaveStore::GetLong("mAcrossDayTime", 0);
  // Registration values default to now: nothing writes them, so they describe this start.
  p.mRegisteredTime = SaveStore::GetLong("mRegisteredTime", TimeUtil::GetTimeStamp());
  p.mRegisteredVersion = SaveStore::GetInt("mRegisteredVersion", GameConst::GeneralVesion());
  return p;
}

void PlayerInfo::SetCheckIn(int day) { SaveStore::SetInt("mCheckIn", mCheckIn = day); }
void PlayerInfo::SetIsChecked(bool v) { SaveStore::SetBool("mIsChecked", mIsChecked = v); }
void PlayerInfo::SetIsSpined(bool v) { SaveStore::SetBool("mIsSpined", mIsSpined = v); }
void PlayerInfo::SetGuideTips(bool v) { SaveStore::SetBool("mGuideTips", mGuideTips = v); }
void PlayerInfo::SetGuideIndex(int v) { SaveStore::SetInt("mGuideIndex", mGuideIndex = v); }
void PlayerInfo::SetBubblesTimes(int v) { SaveStore::SetInt("mBubblesTimes", mBubblesTimes = v); }
void PlayerInfo::SetGuideBattle1(bool v) { SaveStore::SetBool("mGuideBattle1", mGuideBattle1 = v); }
void PlayerInfo::SetGuideBattle2(bool v) { SaveStore::SetBool("mGuideBattle2", mGuideBattle2 = v); }
void PlayerInfo::SetGuideHandAim(bool v) { SaveStore::SetBool("mGuideHandAim", mGuideHandAim = v); }
void PlayerInfo::SetAcrossDayTime(int64_t v) { SaveStore::SetLong("mAcrossDayTime", mAcrossDayTime = v); }
