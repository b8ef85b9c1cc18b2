/*
 * Runs three panels through one base class, with a constant record supplying the child paths, ad
 * type and buff calls that differ. While a panel is enabled, each gUpdateBuffTime event redraws
 * its bar and time from BuffController, so the panel keeps no time of its own. The ad button
 * starts a rewarded video, whose callback extends the buff through the same record and then shows
 * the skill banner.
 */
#include "panels/BuffPanels.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "events/GEventConst.h"
#include "net/Platform.h"
#include "panels/SkillAniPanel.h"
#include "play/BuffController.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"

namespace {

// Values follow the field order of Kind. The first five are all plain strings, so swapping two
// would still compile and bind the wrong child.
const BuffPanel::Kind kDoubleScore{
    "bg/back", "bg/AD", "bg/slider/bar", "bg/countdown", "Double_click_AD", ADType::DoubleScore,
    static_cast<int>(SkillAniType::Score), [](const BuffController& b) { return b.GetDoubleScoreTime(); },
    &BuffController::VideoBuffCap, [](BuffController& b) { b.AddDoubleScoreTime(); }};

const BuffPanel::Kind kSpeedUp{
    "bg/BtnClose", "bg/BtnAD", "bg/overlayBG/curOverlay", "bg/time", "Speed_click_AD", ADType::ShootSpeed,
    static_cast<int>(SkillAniType::Speed), [](const BuffController& b) { return b.GetSpeedUpTime(); },
    &BuffController::VideoBuffCap, [](BuffController& b) { b.AddSpeedUpTime(); }};

// Auto-merge's bar is on its fixed cap, whatever a video of the other buffs buys.
const BuffPanel::Kind kAutoMerge{
    "bg/back", "bg/AD", "bg/slider/bar", "bg/countdown", "AutoMerge_click_AD", ADType::AutoMerge,
    static_cast<int>(SkillAniType::Merge), [](const BuffController& b) { return b.GetAutoMergeTime(); },
    [] { return BuffController::kAutoMergeCap; }, [](BuffController& b) { b.AddAutoMergeTime(); }};

}  // namespace

void BuffPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(btnClose, kind_.close, [this] { OnClickClose(); })
      .Bind(btnAD, kind_.ad, [this] { OnClickAD(); })
      .Bind(timesBar, kind_.bar)
      .Bind(timeLabel, kind_.time);
}

// Draws once at once, since the event only reports later changes; OnDisable drops the
// subscription, so reopening does not stack a second one.
void BuffPanel::OnEnable() {
  Refresh();
  events_ += LM::EventCenter::Get().Subscribe(GEventConst::gUpdateBuffTime, this, &BuffPanel::Refresh);
}

void BuffPanel::OnDisable() { events_.Clear(); }

void BuffPanel::Refresh() {
  const BuffController* buffs = BuffController::Instance();
  const int seconds = buffs ? kind_.seconds(*buffs) : 0;
  const int full = kind_.fullScale();
  // The cast keeps the division from truncating: 90 seconds of 360 fill 0.25. Time above the full
  // scale still shows a full bar.
  if (timesBar) timesBar->fillAmount = full > 0 ? std::clamp(static_cast<float>(seconds) / full, 0.0f, 1.0f) : 0.0f;
  if (timeLabel) timeLabel->text = GameTools::GetDateStrByTimeDt(seconds, false);
}

void BuffPanel::OnClickClose() { HideSelf(*this); }

void BuffPanel::OnClickAD() {
  Platform::EventTrigger(kind_.adEvent);
  const Kind& kind = kind_;
  // The callback captures the constant record instead of the panel, so it does not depend on the
  // panel still existing when the video ends.
  ADManager::PlayRewardVideo(kind.adType, [&kind] {
    BuffController* buffs = BuffController::Instance();
    if (!buffs) return;
    kind.extend(*buffs);
    ShowPanel<SkillAniPanel>(kind.skill);
  });
}

DoubleScorePanel::DoubleScorePanel() : BuffPanel(kDoubleScore) {}
SpeedUpPanel::SpeedUpPanel() : BuffPanel(kSpeedUp) {}
AutoMergePanel::AutoMergePanel() : BuffPanel(kAutoMerge) {}

void DoubleScorePanel::RegisterType() {
  engine::TypeRegistry::Global().Register<DoubleScorePanel>("DoubleScorePanel").Inherit<UIPanelBase>();
}
void SpeedUpPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<SpeedUpPanel>("SpeedUpPanel").Inherit<UIPanelBase>();
}
void AutoMergePanel::RegisterType() {
  engine::TypeRegistry::Global().Register<AutoMergePanel>("AutoMergePanel").Inherit<UIPanelBase>();
}
