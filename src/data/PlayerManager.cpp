#include "data/PlayerManager.h"

#include "config/GameConfig.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"

void PlayerManager::Setup() {
  GameConfig::adsTimes = [] {
    const GameData& d = PlayerManager::Instance().mPlayerData;
    return GameConfig::AdsTimes{d.GetDailyAdsTimes(), d.GetAdsBoxTimes(), d.GetAdsScoreTimes(), d.GetAdsTanksTimes(),
                                d.GetAdsLevelUpTimes()};
  };
  mPlayerData = GameData::LoadPlayer();
  mPlayerInfo = PlayerInfo::LoadPlayer();
  if (mPlayerInfo.GetAcrossDayTime() <= 0) {
    mPlayerInfo.SetAcrossDayTime(TimeUtil::GetToday0() + 86400);
    NewUserInit();
  }
  engine::Log::Info(">>>>>当前时间:{}", TimeUtil::GetDateStrLong(TimeUtil::GetTimeStamp()));
  engine::Log::Info(">>>>>今天凌晨时间:{}", TimeUtil::GetDateStrLong(TimeUtil::GetToday0()));
  // Every commit of the save store carries the whole record, so a crash or kill at any moment
  // leaves the state of one moment, a few seconds old at most.
  if (auto* stores = engine::StoreSystem::CurrentSystem()) stores->AddCommitWriter(*this, [this] { mPlayerData.SavePlayer(); });
  CancelInvoke("CheckTimer");
  InvokeRepeating("CheckTimer", [this] { CheckTimer(); }, 0.0f, 1.0f);
}

void PlayerManager::NewUserInit() {
  mPlayerData.SetScore(1000, false);
  // A new player is walked through the board's first moves; a profile saved before the tutorial
  // existed has no stored step and starts past it.
  if (!engine::SaveStore::HasKey("mGuideIndex")) mPlayerInfo.SetGuideIndex(1);
}

void PlayerManager::CheckTimer() {
  if (mPlayerInfo.GetAcrossDayTime() >= TimeUtil::GetTimeStamp()) return;
  engine::Log::Info(">>>>>跨天了");
  // Several missed days count as one change of day.
  mPlayerInfo.SetAcrossDayTime(TimeUtil::GetToday0() + 86400);
  GameData& d = mPlayerData;
  d.SetDailyAdsTimes(0, false);
  // The video gift box's limit is a day's, like every other video count: kept for good, the purple box
  // would never come back once a player had opened twenty.
  d.SetAdsBoxTimes(0, false);
  d.SetAdsScoreTimes(0, false);
  d.SetAdsTanksTimes(0, false);
  d.SetAdsLevelUpTimes(0, false);
  d.SetCombatTimes(0, false);
  d.SetGoldRushTimes(0);
  d.SetCombatShow(d.GetCombatTotalTimes() < static_cast<int>(GameConfig::Values().combat_list.size()), false);
  mPlayerInfo.SetIsSpined(false);
  if (mPlayerInfo.GetIsChecked()) {
    int next = mPlayerInfo.GetCheckIn() + 1;
    mPlayerInfo.SetCheckIn(next > 14 ? 8 : next);
  }
  mPlayerInfo.SetIsChecked(false);
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gUpdateCheckIn);
}
