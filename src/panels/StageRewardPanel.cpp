/*
 * Pays a stage's reward as the panel opens, then plays the reward's flights once it has closed.
 * ShowUI also decides whether the check-in panel should follow, and OnClosed, which TimedPanel
 * calls after hiding, acts on that decision.
 */
#include "panels/StageRewardPanel.h"

#include <string>

#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "events/UClickListener.h"
#include "locale/LocalManager.h"
#include "play/Managers.h"
#include "tables/LevelConfig.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"

void StageRewardPanel::Awake() {
  ChildBinder ui(*this);
  titleLabel = ui.InChildren<engine::Text>("bg/title");
  rows.Bind(ui);
  // The whole panel and the button share OnClick, so the same early-tap delay holds for both.
  UClickListener::Get(gameObject()).clickCallback = [this](engine::GameObject*, int) { OnClick(); };
  ui.Button("bg/btn_collect", [this] { OnClick(); });
}

void StageRewardPanel::ShowUI(const PanelArgs& args) {
  const int level = args.GetOr<int>(0, 1);
  const int stage = args.GetOr<int>(1, 1);
  showCheckin = false;
  // Must be read before the base call shows the panel. A newly enabled panel arms its timers in
  // OnEnable; one that was already open gets no OnEnable, so its timers are restarted by hand.
  const bool wasOpen = gameObject().activeSelf();
  UIPanelBase::ShowUI(args);
  if (wasOpen) Arm();
  if (titleLabel) {
    titleLabel->text = LocalManager::Instance().LocalText(LanguageID::string_level_complete) + std::to_string(level) +
                       "-" + std::to_string(stage);
  }
  rows.Pay(LevelConfig::Instance().GetStageReward(level), false);
  if (PlayerManager::HasInstance()) {
    const PlayerInfo& info = PlayerManager::Instance().mPlayerInfo;
    // Only stage 6-2 leads on to check-in, and only while the player's record meets both
    // conditions.
    if (level == 6 && stage == 2 && !info.mIsChecked && info.mCheckIn == 1) showCheckin = true;
  }
}

void StageRewardPanel::OnClosed() {
  rows.flights.Play();
  if (showCheckin) {
    showCheckin = false;
    ShowPanel("CheckInPanel");
  }
}

void StageRewardPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<StageRewardPanel>("StageRewardPanel").Inherit<UIPanelBase>();
}
