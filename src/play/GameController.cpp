/*
 * Runs a once-a-second check for pop-ups, keeps the pause flag, times the shop's video offer and
 * handles the loss and return of focus. Losing focus stamps the quit time, announces the leave and
 * commits the store; regaining it works out the offline reward from that stamp and then announces
 * the return. The reward is only recorded at that point: the repeating check opens its panel,
 * after the guide tip and ahead of the wheel.
 */
#include "play/GameController.h"

#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tween.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "tables/TankConfig.h"
#include "ui/UIPanelManager.h"

void GameController::OnAwake() {
  CancelInvoke("CheckOfflineAndCheckIn");
  InvokeRepeating("CheckOfflineAndCheckIn", [this] { CheckOfflineAndCheckIn(); }, 0.0f, 1.0f);
}

void GameController::PauseGame() {
  if (auto* gc = Instance()) gc->gamePause = true;
}

void GameController::ResumeGame() {
  if (auto* gc = Instance()) gc->gamePause = false;
}

bool GameController::IsGamePaused() {
  const GameController* gc = Instance();
  // Without a controller the game counts as running, and PauseGame and ResumeGame do nothing.
  return gc && gc->gamePause;
}

void GameController::ResetShopAdsChallenge() {
  // Starts a new 60-second wait and withdraws the offer, which lets Update run its clock again.
  last_show_ads_time = engine::Time::unscaledTime();
  is_shop_ads = false;
}

bool GameController::IsShowCombatButton() {
  const GameData& d = PlayerManager::Instance().mPlayerData;
  return d.GetCoins() < 197.0f && d.GetCombatShow();
}

engine::Routine GameController::DelayToInvoke(std::function<void()> action, float delaySeconds) {
  co_await engine::Wait(delaySeconds);
  if (action) action();
}

void GameController::DelayScaledAction(std::function<void()> action, float delay) {
  engine::Tweens::DelayedCall(delay, std::move(action));
}

void GameController::DelayUnscaledAction(std::function<void()> action, float delay) {
  engine::Tweens::DelayedCall(delay, std::move(action), true);
}

void GameController::CheckOfflineAndCheckIn() {
  PlayerManager& pm = PlayerManager::Instance();
  UIPanelManager* panels = UIPanelManager::Instance();
  auto shown = [panels](std::string_view name) {
    UIPanelBase* panel = panels ? panels->GetPanel(name) : nullptr;
    return panel && panel->gameObject().activeSelf();
  };
  // The branches are in order of priority, and the early returns let one pop-up at a time come up
  // from here.
  if (!pm.mPlayerInfo.GetGuideTips()) {
    // The introduction dismisses the first tip when its last page is clicked; till then nothing else.
    if (!is_show_guide_tip) {
      is_show_guide_tip = true;
      if (panels) panels->ShowUI("GuideNewPanel", {});
    }
    return;
  }
  if (is_offline_reward && offline_reward > 0) {
    // The offline reward panel clears the flag when the reward is taken.
    if (shown("OfflineRewardPanel")) return;
    const bool hasPanel = panels && panels->GetPanel("OfflineRewardPanel");
    // This branch repeats every second until the panel is up. While the panel doesn't exist, the
    // flag keeps the log to one line per reward.
    if (hasPanel || !offlineRewardAnnounced_) engine::Log::Info(">>>>>有离线奖励: {}", offline_reward);
    offlineRewardAnnounced_ = true;
    if (panels) panels->ShowUI("OfflineRewardPanel", PanelArgs::Of(offline_reward.ToString()));
    return;
  }
  // The wheel waits for the guided first moves: over them it would take the taps they ask for.
  if (pm.mPlayerInfo.GetGuideIndex() <= PlayerInfo::kLastGuideStep) return;
  // The flag is set on the first opening, so the next tick doesn't bring back a wheel that was
  // closed before a spin finished.
  if (!is_show_spin_in && !pm.mPlayerInfo.GetIsSpined() && !shown("SpinPanel")) {
    engine::Log::Info(">>>>>弹出转盘弹窗");
    is_show_spin_in = true;
    if (panels) panels->ShowUI("SpinPanel", {});
  }
}

void GameController::Update() {
  // While an offer stands the clock is idle; ResetShopAdsChallenge starts it again.
  if (is_shop_ads) return;
  // The first frame only sets the starting point, so the first offer comes 60 seconds after this
  // and not after time zero.
  if (!challengeClockStarted_) {
    challengeClockStarted_ = true;
    last_show_ads_time = engine::Time::unscaledTime();
    return;
  }
  if (engine::Time::unscaledTime() - last_show_ads_time < 60.0f) return;
  if (GameConfig::Values().IsAdsTanks()) {
    is_shop_ads = true;
    // The shop, when open, redraws every item with the offer.
    LM::EventCenter::Get().DispatchIfHeard(GEventConst::gRefreshStoreItem, -1);
  } else {
    // With the offer switched off in the configuration, the setting is looked at again only after
    // another 60 seconds.
    last_show_ads_time = engine::Time::unscaledTime();
  }
}

void GameController::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    engine::Log::Info(">>>>>进入前台 {}", TimeUtil::GetDateStrLong(TimeUtil::GetTimeStamp()));
    // Done before the return is announced, so listeners already find the reward up to date.
    ComputeOfflineReward();
    LM::EventCenter::Get().DispatchIfHeard(GEventConst::gBackToGame);
  } else {
    engine::Log::Info(">>>>>进入后台 {}", TimeUtil::GetDateStrLong(TimeUtil::GetTimeStamp()));
    SaveOnLeave();
  }
}

void GameController::SaveOnLeave() {
  GameData& d = PlayerManager::Instance().mPlayerData;
  const int64_t now = TimeUtil::GetTimeStamp();
  // The stamp only moves forward. If the clock was set back from 1000 to 400, the stamp stays
  // 1000, and a return at 900 gives −100 seconds away and no reward.
  if (d.GetLastQuitTime() < now) d.SetLastQuitTime(now, false);
  // Listeners put their last values into the store here, so this has to come before the commit.
  LM::EventCenter::Get().DispatchIfHeard(GEventConst::gLeaveGame);
  // The store's writers save the whole record with it.
  engine::SaveStore::CommitNow();
}

void GameController::ComputeOfflineReward() {
  // Focus comes back after every video too: an offer not taken yet is never cleared here, and a
  // longer absence meanwhile replaces it only when it pays more.
  engine::BigInteger fresh = 0;
  const GameData& d = PlayerManager::Instance().mPlayerData;
  const int64_t away = TimeUtil::GetTimeStamp() - d.GetLastQuitTime();
  const GameConfig& cfg = GameConfig::Values();
  // A stamp of 0 or less means no quit time is recorded; without this test the whole timestamp
  // would count as absence.
  if (d.GetLastQuitTime() > 0 && away > cfg.offline_min_time) {
    // The absence is capped while still 64 bits wide, then narrowed to int. With a maximum of
    // 7200, 10000 seconds away count as 7200, and a total damage of 50 pays 50 × 7200 × 2 =
    // 720000.
    const auto seconds = static_cast<int>(std::min<int64_t>(away, cfg.offline_max_time));
    fresh = TankConfig::Instance().GetTotalDamage() * seconds * 2;
  }
  // With 500 still untaken, a fresh 300 or an equal 500 changes nothing, while 800 takes its
  // place. A short absence leaves fresh at 0 and so can't wipe the offer.
  if (is_offline_reward && offline_reward >= fresh) return;
  is_offline_reward = d.GetLastQuitTime() > 0 && away > cfg.offline_min_time;
  offline_reward = fresh;
  // A newly recorded reward may write its own log line again.
  offlineRewardAnnounced_ = false;
}

void GameController::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<GameController>("GameController")
      .Field("gameFactory", &GameController::gameFactory)
      .Field("gameDestoryFactory", &GameController::gameDestoryFactory);
}
