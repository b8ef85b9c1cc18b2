#include "autoplay/Offers.h"

#include <fmt/format.h>

#include "autoplay/Finger.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/ui/Button.h"
#include "panels/GemsConfig.h"
#include "panels/GemsPanel.h"
#include "panels/MenuPanel.h"
#include "panels/SafeBoxPanel.h"
#include "play/BuffController.h"
#include "play/Managers.h"
#include "services/LumoRedeem.h"
#include "services/RedeemPanel.h"
#include "ui/UIPanelManager.h"

using namespace engine;

namespace autoplay {

namespace {

// The button that takes a panel's reward, and whether a player who likes videos would take it now.
struct Offer {
  const char* panel;
  const char* button;
  bool video;
  int BuffController::*seconds;  // a buff offer is taken only while the buff runs low
};
constexpr Offer kOffers[] = {
    {"DoubleScorePanel", "bg/AD", true, &BuffController::dSTime},
    {"SpeedUpPanel", "bg/BtnAD", true, &BuffController::spUpTime},
    {"AutoMergePanel", "bg/AD", true, &BuffController::aMTime},
    {"AdsBoxPanel", "bg/btn", true, nullptr},
    {"GetScorePanel", "bg/btn", true, nullptr},
    {"OfflineRewardPanel", "bg/ad", true, nullptr},  // without videos its close button takes it plain
    {"MergeMorePanel", "bg/btn", true, nullptr},
    {"RecyclePanel", "bg/btn", false, nullptr},  // the sale was meant
    {"SpinPanel", "bg/btn_spin", false, nullptr},  // the day's free spin
    {"SpinRewardPanel", "bg/btn_get", false, nullptr},
    {"CheckInPanel", "bg/ClaimBtn", false, nullptr},
    {"CombatPanel", "bg/Button", false, nullptr},  // pressable only with a milestone reached
};
// Buff time worth topping up, and the bottom-bar button of each buff.
constexpr int kLowBuffSeconds = 60;
constexpr std::pair<const char*, int BuffController::*> kBuffButtons[] = {
    {"BtnDoubleScore", &BuffController::dSTime},
    {"BtnSpeedUp", &BuffController::spUpTime},
    {"BtnAuto", &BuffController::aMTime},
};

}  // namespace

bool Offers::VideosLeftToday() { return !GameConfig::Values().ADToggle || GameConfig::Values().AdsEnable(); }

bool Offers::TakeOffer() {
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels) return false;
  const double now = finger_.world().time().unscaledTime;
  for (const Offer& offer : kOffers) {
    UIPanelBase* panel = panels->GetPanel(offer.panel);
    if (!panel || !panel->gameObject().activeInHierarchy()) {
      // Gone: the tap worked, and the panel's next showing is a new offer.
      offerTakenAt_.erase(offer.panel);
      continue;
    }
    auto taken = offerTakenAt_.find(offer.panel);
    if (taken != offerTakenAt_.end() && now - taken->second < 30.0) continue;  // it did not work: close it
    if (offer.video && !VideosLeftToday()) continue;
    BuffController* buffs = BuffController::Instance();
    if (offer.seconds && (!buffs || buffs->*offer.seconds >= kLowBuffSeconds)) continue;
    Transform* t = panel->transform().Find(offer.button);
    const auto at = TouchPoint(t ? &t->gameObject() : nullptr, true);
    if (!at) continue;
    offerTakenAt_[offer.panel] = now;
    finger_.Tap(*at);
    return true;
  }
  return false;
}

bool Offers::KeepBuffsUp() {
  BuffController* buffs = BuffController::Instance();
  const double now = finger_.world().time().unscaledTime;
  if (!buffs || now < nextBuff_ || !VideosLeftToday()) return false;
  nextBuff_ = now + 20.0;
  for (const auto& [name, seconds] : kBuffButtons) {
    if (buffs->*seconds >= kLowBuffSeconds) continue;
    const auto at = TouchPoint(finger_.world().Find(name), false);
    if (!at) continue;
    finger_.Tap(*at);
    return true;
  }
  return false;
}

// Today's check-in and a reached brick milestone are opened from their HUD dots; the panel's row in
// kOffers collects and the panel is then closed like any other. A panel that paid nothing is not
// reopened for a minute.
bool Offers::OpenDaily() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  if (!hud) return false;
  const double now = finger_.world().time().unscaledTime;
  const auto due = [&](const char* key) {
    auto at = offerTakenAt_.find(key);
    return at == offerTakenAt_.end() || now - at->second >= 60.0;
  };
  engine::GameObject* target = nullptr;
  const char* key = nullptr;
  if (hud->checkinRedPoint && hud->checkinRedPoint->activeInHierarchy() && hud->btnCheckin && due("open CheckInPanel")) {
    target = &hud->btnCheckin->gameObject();
    key = "open CheckInPanel";
  } else if (hud->combatRedPoint && hud->combatRedPoint->activeInHierarchy() && hud->btnCombat && due("open CombatPanel")) {
    target = &hud->btnCombat->gameObject();
    key = "open CombatPanel";
  }
  const auto at = TouchPoint(target, true);
  if (!at) return false;
  offerTakenAt_[key] = now;
  finger_.Tap(*at);
  return true;
}

bool Offers::OpenTreasure() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  if (!hud) return false;
  engine::GameObject* target = nullptr;
  if (Data().GetKey() > 0 && hud->btnSafeBox) {
    target = &hud->btnSafeBox->gameObject();
  } else if (hud->gemsRedPoint && hud->gemsRedPoint->activeSelf() && hud->btnGems) {
    target = &hud->btnGems->gameObject();
  }
  const auto at = TouchPoint(target, true);
  if (!at) return false;
  finger_.Tap(*at);
  return true;
}

// An open safe box is opened while keys last (its result view's button opens the next one), and the
// gems list exchanges the first colour it can; what is left of either is closed like any panel.
bool Offers::UseTreasure() {
  if (SafeBoxPanel* box = GetPanel<SafeBoxPanel>(); box && box->gameObject().activeInHierarchy()) {
    if (box->box3d && box->box3d->activeSelf()) return true;  // the box is opening: wait for it
    if (box->mainView && box->mainView->activeSelf() && Data().GetKey() > 0 && box->btnOpen) {
      if (const auto at = TouchPoint(&box->btnOpen->gameObject(), true)) {
        finger_.Tap(*at);
        return true;
      }
    }
    return false;
  }
  if (GemsPanel* gems = GetPanel<GemsPanel>(); gems && gems->gameObject().activeInHierarchy()) {
    Transform* content = gems->transform().Find("bg/list/viewport/content");
    for (int id = GemsConfig::kFirstId; content && id <= GemsConfig::kLastId; ++id) {
      if (!GemsConfig::IsClaimable(id)) continue;
      Transform* row = content->Find(std::to_string(id - GemsConfig::kFirstId));
      if (const auto at = TouchPoint(row ? &row->gameObject() : nullptr, true)) {
        finger_.Tap(*at);
        return true;
      }
    }
  }
  return false;
}

// Now and then the cash-out screen is opened from the HUD, as a player keen on the cash does.
bool Offers::OpenRedeem() {
  MenuPanel* hud = GetPanel<MenuPanel>();
  const double now = finger_.world().time().unscaledTime;
  if (!hud || now < nextRedeem_) return false;
  const auto at = TouchPoint(hud->btnRedeem ? &hud->btnRedeem->gameObject() : nullptr, true);
  if (!at) return false;
  nextRedeem_ = now + 300.0;
  redeemTried_ = false;
  finger_.Tap(*at);
  finger_.Wait(0.8);
  return true;
}

// On the cash-out screen: the largest amount the cash covers is asked for, once a visit; with too
// little cash nothing is, and the screen is closed like any panel.
bool Offers::UseRedeem() {
  RedeemPanel* redeem = GetPanel<RedeemPanel>();
  if (!redeem || !redeem->IsOpen() || redeemTried_) return false;
  redeemTried_ = true;
  for (size_t i = LumoRedeem::Amounts().size(); i-- > 0;) {
    Transform* t = redeem->transform().Find(fmt::format("bg/amounts/a{}", i));
    Button* amount = t ? t->gameObject().GetComponent<Button>() : nullptr;
    if (!amount || !amount->interactable) continue;
    const auto at = TouchPoint(&amount->gameObject(), true);
    if (!at) continue;
    finger_.Tap(*at);
    finger_.Wait(1.0);
    return true;
  }
  return false;
}

}  // namespace autoplay
