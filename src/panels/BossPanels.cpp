/*
 * Shows the three panels around a boss fight: a warning that closes itself, the success panel and
 * the failure panel. Success pays the beaten level's reward when it opens, and its button then
 * moves the save to the next level and tells the board and the listeners. Failure shows either
 * advice or a free speed-up, and both of its buttons end in the same call to the board. Save data
 * is reached through SetUpData, which may return null, so each user checks it first.
 */
#include "panels/BossPanels.h"

#include <string>

#include "battle/BrickController.h"
#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "play/BuffController.h"
#include "play/Managers.h"
#include "tables/LevelConfig.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"

namespace {

// The save record once PlayerManager has been set up; a panel shown before that pays nothing.
GameData* SetUpData() { return PlayerManager::HasInstance() ? &Data() : nullptr; }

// Shows `tab` with the cash prize of `list` in its first text, or hides it when there is none.
void ShowCashPrize(engine::GameObject* tab, const std::vector<LevelRewardModel>& list) {
  if (!tab) return;
  tab->SetActive(false);
  for (const LevelRewardModel& entry : list) {
    // Written as a negated comparison, the test also skips an amount that is not a number.
    if (entry.type != 1 || !(entry.amount > 0.0f)) continue;
    tab->SetActive(true);
    if (auto* text = tab->GetComponentInChildren<engine::Text>(true)) text->text = reward_text::F2(entry.amount);
  }
}

}  // namespace

// ---- boss warning ----

void BossComingPanel::OnEnable() { StartCoroutine(HideLater()); }

engine::Routine BossComingPanel::HideLater() {
  co_await engine::Wait(2.0f);
  // The panel may have been closed during the two seconds; it is then left alone.
  if (gameObject().activeSelf()) HideSelf(*this);
}

void BossComingPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<BossComingPanel>("BossComingPanel").Inherit<UIPanelBase>();
}

// ---- boss success ----

void BossSuccessPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(btnGet, "bg/btn_get", [this] { OnClickGet(); }).Bind(rewardTab, "bg/reward");
  rows.Bind(ui);
}

void BossSuccessPanel::ShowUI(const PanelArgs& args) {
  // Without an argument the saved level counts, and without a save level 1.
  const int level = args.GetOr<int>(0, SetUpData() ? SetUpData()->mLevel : 1);
  // The panel is reused, so each showing must make the button work again.
  collected_ = false;
  UIPanelBase::ShowUI(args);
  rows.Pay(LevelConfig::Instance().GetBossReward(level), true);
  // The tab looks ahead: after beating level 7 it shows the cash prize of level 8, while the rows
  // above pay for level 7.
  ShowCashPrize(rewardTab.get(), LevelConfig::Instance().GetBossReward(level + 1));
}

void BossSuccessPanel::OnClickGet() {
  // A second tap while the panel shrinks away must not skip a level.
  if (collected_) return;
  collected_ = true;
  HideSelf(*this);
  GameData* data = SetUpData();
  if (!data) return;
  // The order matters, as both events read the level from the save: passing level 7 sends
  // Lv_pass_7, then SetLevel raises it, and Lv_start_8 follows. The board and the listeners are
  // also told after the change, so they find the new level.
  Platform::EventTrigger("Lv_pass_" + std::to_string(data->mLevel));
  data->SetLevel(data->mLevel + 1, false);
  engine::Log::Info("Level {} begins", data->mLevel);
  if (BrickController* bricks = BrickController::Instance()) bricks->UpdateLevelUI(StageState::Fighting);
  Platform::EventTrigger("Lv_start_" + std::to_string(data->mLevel));
  LM::EventCenter::Get().Dispatch(GEventConst::gUpdateLevelReward);
  if (BrickController* bricks = BrickController::Instance()) bricks->CanSpawneLite(false);
  rows.flights.Play();
}

void BossSuccessPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<BossSuccessPanel>("BossSuccessPanel").Inherit<UIPanelBase>();
}

// ---- level failed ----

void LevelFailedPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(howSuccess, "bg/how_success").Bind(reward, "bg/reward").Bind(freeSpeedUp, "bg/freeSpeed");
  ui.Bind(tank, "bg/how_success/tank")
      .Bind(btnContinue, "bg/how_success/continue", [this] { OnClickContinue(); })
      .Bind(btnSpeedUp, "bg/freeSpeed/speedUp", [this] { OnClickSpeedUp(); });
}

// Read again each time the panel is enabled, since the merge level and the boss level may have
// changed since the last showing.
void LevelFailedPanel::OnEnable() {
  GameData* data = SetUpData();
  if (!data) return;
  if (tank) LocalManager::SetSpriteByPath(tank.get(), "Things/Tank/Sprites/" + std::to_string(data->mMergeLevel), true);
  ShowCashPrize(reward.get(), LevelConfig::Instance().GetBossReward(data->mLevel));
}

void LevelFailedPanel::ShowUI(const PanelArgs& args) {
  const bool first = args.GetOr<bool>(0, false);
  // The offer needs both the caller's flag and a stored AddSpeed_Time of 0 or less. Exactly one of
  // the two blocks below is switched on.
  const bool offer = first && engine::PlayerPrefs::GetInt("AddSpeed_Time", 0) <= 0;
  UIPanelBase::ShowUI(args);  // first: a panel that was never shown finds its blocks when it wakes
  if (freeSpeedUp) freeSpeedUp->SetActive(offer);
  if (howSuccess) howSuccess->SetActive(!offer);
}

void LevelFailedPanel::OnClickContinue() {
  HideSelf(*this);
  if (BrickController* bricks = BrickController::Instance()) bricks->CanSpawneLite(false);
}

void LevelFailedPanel::OnClickSpeedUp() {
  if (BuffController* buffs = BuffController::Instance()) buffs->AddSpeedUpTime();
  if (BrickController* bricks = BrickController::Instance()) bricks->stage = 4;
  // Closes the way the continue button does, after the stage has been set, so CanSpawneLite runs
  // with the new value.
  OnClickContinue();
}

void LevelFailedPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<LevelFailedPanel>("LevelFailedPanel").Inherit<UIPanelBase>();
}
