/*
 * Drives the main screen's HUD: its buttons open the other panels, and its dots, labels and level
 * bar are redrawn from the saved data. Awake binds the children by path, which everything else
 * relies on; Start then subscribes to the game's events and draws the first state by hand. After
 * that each event reruns one update method, which reads the data afresh. Only little is remembered
 * between calls, chiefly the level on display and whether a gold rush may be opened.
 */
#include "panels/MenuPanel.h"

#include <fmt/format.h>
#include <string>

#include "battle/GoldenRushController.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "data/TimeUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "guide/GuideManager.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "panels/GemsConfig.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "tables/LevelConfig.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"
#include "util/QString.h"

namespace {

constexpr int kGoldRushesPerDay = 3;


// Tolerates an unbound reference, so callers need not test for children the scene lacks.
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void MenuPanel::Awake() {
  // Must come first: the combat button's state is applied to references bound here, and with them
  // empty nothing would change.
  BindChildren();
  ChangeCombatButtonState();
}

void MenuPanel::BindChildren() {
  ChildBinder ui(*this);
  // Turns a member function into a plain click handler. The inner lambda copies both the pointer
  // and this, so it does not depend on this helper after the method returns.
  auto click = [this](void (MenuPanel::*handler)()) { return [this, handler] { (this->*handler)(); }; };
  ui.Bind(HUD, "HUD").Bind(aimPoint, "AimPoint");
  ui.Bind(btnGems, "HUD/Gems", click(&MenuPanel::OnClickGems))
      .Bind(btnSafeBox, "HUD/BtnSafeBox", click(&MenuPanel::OnClickSafeBox))
      .Bind(btnCheckin, "HUD/CheckiN", click(&MenuPanel::OnCheckIn))
      .Bind(btnSetting, "HUD/Setting", click(&MenuPanel::OnClickSetting))
      .Bind(btnRedeem, "HUD/Redeem", click(&MenuPanel::OnClickRedeem))
      .Bind(btnHelp, "HUD/BtnHelp", click(&MenuPanel::OnClickHelp))
      .Bind(btnCombat, "HUD/Combat", click(&MenuPanel::OnCombat))
      .Bind(btnPaypalCard, "HUD/BtnPaypal", click(&MenuPanel::OnClickPayPalCard))
      .Bind(btnReward, "HUD/btnReward", click(&MenuPanel::OnClick25LevelReward))
      .Bind(btnGoldRush, "HUD/BtnGoldenRush", click(&MenuPanel::OnClickGoldRush))
      .Bind(btnLevelReward, "HUD/LevelReward/btn_reward", click(&MenuPanel::OnClickLevelReward));
  ui.Bind(checkinRedPoint, "HUD/CheckiN/RedPoint")
      .Bind(combatRedPoint, "HUD/Combat/dot")
      .Bind(gemsRedPoint, "HUD/Gems/RedPoint")
      .Bind(goldRushTime, "HUD/BtnGoldenRush/time")
      .Bind(goldRushDisable, "HUD/BtnGoldenRush/disable")
      .Bind(levelBar, "HUD/Level_Bar/bg/bar")
      .Bind(levelLabel, "HUD/Level_Bar/bg/Level_label")
      .Bind(levelRewardPanel, "HUD/LevelReward")
      .Bind(levelRewardAmount, "HUD/LevelReward/reward_label")
      .Bind(levelRewardTitle, "HUD/LevelReward/level_text");
  // SetStageState finds a mark by its position, stage 1 at index 0, so binding again must start
  // from an empty list rather than append.
  stageImg.clear();
  for (int i = 1; i <= kStages; ++i) stageImg.push_back(ui.Get<engine::Image>("HUD/Level_Bar/bg/" + std::to_string(i)));
  // The currency bar is the panel's sibling under the canvas.
  if (engine::Transform* parent = transform().parent()) ChildBinder(*this, *parent).Bind(Balance, "BalancePanel");
}

void MenuPanel::Start() {
  // Events report only later changes, so the starting state is drawn by direct calls, here and
  // further down.
  UpdateGemsRp();
  UpdateSafeBox();
  LM::EventCenter& bus = LM::EventCenter::Get();
  events_ += bus.Subscribe(GEventConst::gUpdateGemsRp, this, &MenuPanel::UpdateGemsRp);
  events_ += bus.Subscribe(GEventConst::gUpdateKeys, this, &MenuPanel::UpdateSafeBox);
  events_ += bus.Subscribe(GEventConst::gChangeCombatBtnState, this, &MenuPanel::ChangeCombatButtonState);
  events_ += bus.Subscribe(GEventConst::gUpdateLevelReward, this, &MenuPanel::UpdateLevelReward);
  events_ += bus.Subscribe(GEventConst::gUpdateGoldRushTime, this, &MenuPanel::UpdateGoldRush);
  events_ += bus.Subscribe(GEventConst::gMergeLevelUp, this, &MenuPanel::UpdateMergeLevelReward);
  events_ += bus.Subscribe(GEventConst::gUpdateCheckIn, this, &MenuPanel::UpdateCheckIn);
  events_ += bus.Subscribe(GEventConst::gUpdateLevelUI, this, &MenuPanel::ShowLevelStage);
  events_ += bus.Subscribe(GEventConst::gMoveAimPoint, this, &MenuPanel::MoveAimPoint2Pos);
  events_ += bus.Subscribe(GEventConst::gHideAimPoint, this, &MenuPanel::HideAimPoint);
  UIAdapter();
  UpdateLevelReward();
  UpdateMergeLevelReward();
  UpdateCheckIn();
  // The level and stage the save record holds, until the battle refreshes its own display.
  SetLevelLabel(Data().GetLevel());
  SetStageState(Data().GetStage(), StageState::Fighting);
  // Object and method together identify the registration; OnDestroy has to pass the same pair to
  // remove it.
  LocalManager::Instance().Register(ED_Void(this, &MenuPanel::RefreshLocalTexts));
}

void MenuPanel::OnDestroy() {
  // The manager may already be gone when the game shuts down, hence the test before asking for it.
  if (LocalManager::HasInstance()) LocalManager::Instance().Unregister(ED_Void(this, &MenuPanel::RefreshLocalTexts));
}

// These texts are formatted in code, so a language change has to build them again. The level comes
// from what the label last showed, which the battle may have set apart from the saved one.
void MenuPanel::RefreshLocalTexts() {
  SetLevelLabel(shownLevel_);
  UpdateLevelReward();
}

// ---- buttons ----

void MenuPanel::OnClickGems() { ShowPanel("GemsPanel"); }

void MenuPanel::OnClickSafeBox() {
  Platform::EventTrigger("LuxuryBox_click");
  ShowPanel("SafeBoxPanel");
}

void MenuPanel::OnCheckIn() { ShowPanel("CheckInPanel"); }
void MenuPanel::OnClickSetting() { ShowPanel("SettingsPanel"); }

// The cash-out screen is the redeem service's own.
void MenuPanel::OnClickRedeem() { Platform::OpenRedeem(); }

void MenuPanel::OnClickHelp() { ShowPanel("GameHelpPanel"); }

void MenuPanel::OnCombat() {
  Platform::EventTrigger("Cube_total_click_open");
  ShowPanel("CombatPanel");
}

void MenuPanel::OnClickPayPalCard() { ShowPanel("PaypalPanel"); }

void MenuPanel::OnClick25LevelReward() {
  GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_level_reward_tips), 1.2f);
}

void MenuPanel::OnClickLevelReward() {
  const int level = Data().GetLevel();
  for (const LevelRewardModel& reward : LevelConfig::Instance().GetBossReward(level)) {
    // The same reward type that UpdateLevelReward shows on the HUD, so the tap explains the amount
    // on display.
    if (reward.type != 1) continue;
    GameTools::ShowMessage(QString::Format(LocalManager::Instance().LocalText(LanguageID::string_level_cash_tip), level, reward.amount), 1.2f);
  }
}

void MenuPanel::OnClickGoldRush() {
  // The flag is true only after UpdateGoldRush has found a run left for the day and no cooldown.
  if (!goldRush) return;
  GoldenRushController* rush = GoldenRushController::Instance();
  // Tested before the flag is cleared, so a missing controller does not use up the ready state.
  if (!ReportAbsence("GoldenRushController", rush != nullptr)) return;
  // Cleared before the rush opens, so a second tap stops at the first check.
  goldRush = false;  // the cooldown that follows sets it again
  rush->OpenGoldenRush();
}

// ---- what the battle calls ----

void MenuPanel::SetLevelLabel(int level) {
  // Remembered so that RefreshLocalTexts can write the same level in the new language.
  shownLevel_ = level;
  if (levelLabel) levelLabel->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_level_short), level);
}

// Marks before the current stage show success, later ones their normal picture, and only the
// current one depends on the state. For stage 3 while fighting, marks 1 and 2 show success, 3
// fighting, 4 normal and 5 the normal boss, with the bar at 0.5.
void MenuPanel::SetStageState(int stage, StageState state) {
  // An out-of-range stage is pulled to the nearest end, 0 to 1 and 7 to 5. Without this, stage 0
  // would wrap to a huge unsigned index below and mark every stage as passed.
  if (stage < 1 || stage > kStages) {
    engine::Log::Warn("MenuPanel: stage {} is not one of 1–5; showing stage {}", stage, stage < 1 ? 1 : kStages);
    stage = stage < 1 ? 1 : kStages;
  }
  const size_t current = static_cast<size_t>(stage - 1);
  for (size_t i = 0; i < stageImg.size() && i < kStages; ++i) {
    engine::Image* mark = stageImg[i].get();
    if (!mark) continue;
    const bool boss = i == kStages - 1;
    if (i < current) {
      mark->sprite = stageSuccess;
    } else if (i != current) {
      mark->sprite = boss ? bossNormal : stageNormal;
    } else if (boss) {
      // The boss has just two pictures, so success, failure and waiting all show the normal one.
      mark->sprite = state == StageState::Fighting ? bossFighting : bossNormal;
    } else {
      switch (state) {
        case StageState::Success: mark->sprite = stageSuccess; break;
        case StageState::Failed: mark->sprite = stageFaild; break;
        case StageState::Fighting: mark->sprite = stageFighting; break;
        case StageState::Wait: mark->sprite = stageNormal; break;
      }
    }
  }
  // Five marks have four gaps, each a quarter of the bar: stage 1 gives 0, stage 2 gives 0.25 and
  // stage 5 a full bar.
  if (levelBar) levelBar->fillAmount = static_cast<float>(stage - 1) * 0.25f;
}

void MenuPanel::MoveAimPoint2Pos(const glm::vec3& wordPos) {
  // Aiming is what the ballistic guide waits for, so the first aim ends it and sets the configured
  // time scale. This stands before the marker test, so the guide ends even when no marker is
  // bound.
  if (GuideManager::HasInstance() && GuideManager::Instance().ShowingGuide() == GuideIndex::Ballistic) {
    GuideManager::Instance().EndedGuide();
    engine::Time::SetTimeScale(GameConfig::Values().GameTimeScale);
  }
  if (!aimPoint) return;
  aimPoint->gameObject().SetActive(true);
  // The world position is converted to this panel's own plane, and the depth is set to zero so the
  // marker lies flat on it.
  const glm::vec2 local = GameTools::ChangePosition(wordPos, transform());
  aimPoint->SetLocalPosition(glm::vec3(local, 0.0f));
}

void MenuPanel::ShowLevelStage(int level, int stage, StageState state) {
  SetLevelLabel(level);
  SetStageState(stage, state);
}

void MenuPanel::HideAimPoint() {
  if (aimPoint) aimPoint->gameObject().SetActive(false);
}

void MenuPanel::UpdateCheckIn() {
  if (PlayerManager::HasInstance()) SetActive(checkinRedPoint, !PlayerManager::Instance().mPlayerInfo.GetIsChecked());
}

// ---- events ----

// The dot lights for a colour holding more gems than its next exchange needs, at a high enough level.
void MenuPanel::UpdateGemsRp() {
  // Switched off first, so that leaving early without player data, or finding no colour, leaves
  // the dot dark.
  SetActive(gemsRedPoint, false);
  if (!PlayerManager::HasInstance()) return;
  const int mergeLevel = Data().GetMergeLevel();
  for (int id = GemsConfig::kFirstId; id < GemsConfig::kFirstId + GemsConfig::kBoxColours; ++id) {
    if (GameData::GetGemsCountByID(id) > GemsConfig::GetTotalByID(id) && GemsConfig::GetLimitByID(id) <= mergeLevel) {
      SetActive(gemsRedPoint, true);
      // One colour is enough to light the dot.
      return;
    }
  }
}

void MenuPanel::UpdateSafeBox() {
  if (!btnSafeBox || !PlayerManager::HasInstance()) return;
  if (auto* animator = btnSafeBox->gameObject().GetComponentInChildren<engine::Animator>(true)) {
    // The box moves only while the player holds at least one key.
    animator->SetEnabled(Data().GetKey() > 0);
  }
}

void MenuPanel::ChangeCombatButtonState() {
  // Awake calls this as well as the event, so the player data may not exist yet.
  if (!PlayerManager::HasInstance()) return;
  // Darkened before the checks, so no early return can leave an old dot lit.
  SetActive(combatRedPoint, false);
  if (!btnCombat) return;
  if (!GameController::IsShowCombatButton()) {
    btnCombat->gameObject().SetActive(false);
    return;
  }
  btnCombat->gameObject().SetActive(true);
  const GameData& d = Data();
  const GameConfig& config = GameConfig::Values();
  const int total = d.GetCombatTotalTimes();
  // The number of combats done picks the next threshold: after 2, the cubes destroyed are compared
  // with entry 2 of the list. The range tests must stay ahead of the lookup, since && stops at the
  // first false one; past the end of the list the dot stays dark.
  if (d.GetCombatTimes() < config.get_combat_times && total >= 0 &&
      total < static_cast<int>(config.combat_list.size()) &&
      d.GetDieCubes() >= config.combat_list[static_cast<size_t>(total)].number) {
    SetActive(combatRedPoint, true);
  }
}

void MenuPanel::UpdateLevelReward() {
  // Hidden first and shown only when a matching reward turns up, so a level without one clears
  // what the last level displayed.
  SetActive(levelRewardPanel, false);
  if (!PlayerManager::HasInstance() || !LevelConfig::HasInstance()) return;
  const int level = Data().GetLevel();
  if (level > PlayerManager::MaxLevel) return;
  for (const LevelRewardModel& reward : LevelConfig::Instance().GetBossReward(level)) {
    // Should several entries match, the last one's amount is what stays on the label.
    if (reward.type != 1 || reward.amount <= 0.0f) continue;
    SetActive(levelRewardPanel, true);
    if (levelRewardTitle) levelRewardTitle->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_level_title), level);
    if (levelRewardAmount) levelRewardAmount->text = fmt::format("${}", reward.amount);
  }
}

// Has three outcomes: with a run left and no time to wait the button is ready; with a run left and
// a cooldown it is locked and counts down; with the day's three runs used it is locked without a
// countdown.
void MenuPanel::UpdateGoldRush(int time) {
  if (!PlayerManager::HasInstance()) return;
  engine::Animator* animator = btnGoldRush ? btnGoldRush->GetComponent<engine::Animator>() : nullptr;
  if (Data().GoldRushTimes() < kGoldRushesPerDay) {
    if (time <= 0) {
      goldRush = true;
      SetActive(goldRushDisable, false);
      if (goldRushTime) goldRushTime->gameObject().SetActive(false);
      if (animator) animator->SetEnabled(true);
      // The ready case leaves here, so the lines at the end that stop the animation apply only to
      // a locked button.
      return;
    }
    goldRush = false;
    SetActive(goldRushDisable, true);
    if (goldRushTime) {
      goldRushTime->gameObject().SetActive(true);
      goldRushTime->text = TimeUtil::FormatSecond(time);
    }
  } else {
    goldRush = false;
    SetActive(goldRushDisable, true);
    if (goldRushTime) goldRushTime->gameObject().SetActive(false);
  }
  if (animator) animator->SetEnabled(false);
  // Resets to no rotation, because an animation stopped midway would leave the button tilted.
  if (btnGoldRush) btnGoldRush->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MenuPanel::UpdateMergeLevelReward() {
  // Level 24 still shows the button and 25 hides it; nothing in this class shows it again.
  if (btnReward && PlayerManager::HasInstance() && Data().GetMergeLevel() > 24) btnReward->gameObject().SetActive(false);
}

// Lowers the HUD and the currency bar from wherever they stand now, so it must run once only, as
// Start does: a second call would drop them by the same distance again.
void MenuPanel::UIAdapter() {
  if (!Platform::HasNotchInScreen()) return;
  for (engine::Transform* t : {HUD.get(), Balance.get()}) {
    if (t) t->SetLocalPosition(t->localPosition() - glm::vec3(0.0f, kNotchDrop, 0.0f));
  }
}

void MenuPanel::RegisterType() {
  // The sprites are registered by name so that scene data can fill them, unlike the children,
  // which BindChildren finds by path.
  engine::TypeRegistry::Global()
      .Register<MenuPanel>("MenuPanel")
      .Inherit<UIPanelBase>()
      .Field("stageNormal", &MenuPanel::stageNormal)
      .Field("stageFaild", &MenuPanel::stageFaild)
      .Field("stageSuccess", &MenuPanel::stageSuccess)
      .Field("stageFighting", &MenuPanel::stageFighting)
      .Field("bossNormal", &MenuPanel::bossNormal)
      .Field("bossFighting", &MenuPanel::bossFighting);
}
