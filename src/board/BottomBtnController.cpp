/*
 * Keeps the bar in step with the game through events subscribed in OnAwake, while Start fills in
 * the first values. RefreshFastBuy stores the offered level in buy_level, which
 * RefreshScoreChanged and BuyButtonClick read later, so it has to run first. Clicks open a panel
 * or, for quick-buy, hand the purchase to StoreManager, whose gUpdateFastBuy event leads back to
 * RefreshFastBuy and the new price.
 */
#include "board/BottomBtnController.h"

#include "board/StoreManager.h"
#include "board/TankController.h"
#include "config/GameConfig.h"
#include "data/EventRecord.h"
#include "data/PlayerManager.h"
#include "engine/core/TypeRegistry.h"
#include "events/EventCenter.h"
#include "events/GEventConst.h"
#include "guide/GuideManager.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "play/BuffController.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"
#include "util/GameTools.h"
#include "util/QString.h"

namespace {


// A buff's badge (the label's parent) shows while the buff is on; its time while there is some left.
void ShowBuff(engine::Text* label, bool on, int seconds) {
  if (!label) return;
  if (engine::Transform* badge = label->transform().parent()) badge->gameObject().SetActive(on);
  // BuffController leaves a buff on with 0 seconds during its last second; the badge then keeps
  // the previous text until the next tick hides it.
  if (seconds > 0) label->text = GameTools::GetDateStrByTimeDt(seconds, true);
}

}  // namespace

int BottomBtnController::GetBuyLevel() {
  StoreManager& store = StoreManager::Instance();
  const int m = Data().GetMaxBuyLevel();
  const StoreModel* e = store.GetStore(m);
  if (!e) return 1;
  // Level m itself is on offer for a video until it has been taken once.
  const int t = e->ads ? m : m - 1;
  const StoreModel* a = store.GetStore(t);
  const StoreModel* b = store.GetStore(t - 1);
  const StoreModel* c = store.GetStore(t - 2);
  // With top level 1 not yet taken for a video, t is 0, which has no store entry, so level 1 is
  // offered.
  if (!a) return 1;
  // At first prices with t = 5, 44686 is at least twice 14415 and 14415 at least twice 4650, so
  // level 3 is offered. Purchases of the lower levels raise their prices and close these gaps. It
  // steps down two levels at most.
  if (b && a->GetPrice() >= b->GetPrice() * 2) {
    if (c && b->GetPrice() >= c->GetPrice() * 2) return c->level;
    return b->level;
  }
  return a->level;
}

void BottomBtnController::OnAwake() {
  ChildBinder ui(*this);
  ui.Bind(recycle, "Trashcan/Recycle")
      .Bind(recycle_t, "Trashcan/Recycle/TextPrice")
      .Bind(bubbles, "BtnShop/bubbles")
      .Bind(bubbles_t, "BtnShop/bubbles/Text")
      .Bind(buy_l, "Trashcan/FastBuy/TextLevel")
      .Bind(buy_t, "Trashcan/FastBuy/TextPrice")
      .Bind(score, "Trashcan/GetScore")
      .Bind(autoMergeLabel, "BtnAuto/BgAutoBuffTime/TextAutoBuffTime")
      .Bind(speedUpLabel, "BtnSpeedUp/BgAccelerateTime/TextAutoBuffTime")
      .Bind(doubleScoreLabel, "BtnDoubleScore/BgDoublePointsBuffTime/TextAutoBuffTime");
  if (recycle) recycle->SetActive(false);
  if (bubbles) bubbles->SetActive(false);
  // Starts from the present top level, so MergeLevelUp announces only levels reached after this
  // point.
  if (PlayerManager::HasInstance()) current_buy_level = Data().GetMaxBuyLevel();

  ui.Button("Trashcan/FastBuy", [this] { BuyButtonClick(); });
  ui.Button("BtnShop", [this] { ShopButtonClick(); });
  ui.Button("BtnAuto", [this] { AutoMergeButtonClick(); });
  ui.Button("Trashcan/GetScore", [this] { ScoreButtonClick(); });
  ui.Button("BtnSpeedUp", [this] { SpeedUpButtonClick(); });
  ui.Button("BtnDoubleScore", [this] { DoubleScoreButtonClick(); });

  LM::EventCenter& bus = LM::EventCenter::Get();
  events_ += bus.Subscribe(GEventConst::gUpdateFastBuy, this, &BottomBtnController::RefreshFastBuy);
  events_ += bus.Subscribe(GEventConst::gUpdateBuffTime, this, &BottomBtnController::UpdateBuffTime);
  events_ += bus.Subscribe(GEventConst::gMergeLevelUp, this, &BottomBtnController::MergeLevelUp);
  events_ += bus.Subscribe(GEventConst::gNoScoreQuickBuyTank, this, &BottomBtnController::NoScoreBuyTank);
  events_ += bus.Subscribe(GEventConst::gUpdateScore, [this](bool, bool) { RefreshScoreChanged(); });
  events_ += bus.Subscribe(GEventConst::gUpdateTankLocation, this, &BottomBtnController::RefreshTankLocationChanged);
}

void BottomBtnController::Start() {
  // The level text is a localised format: it follows a change of language.
  LocalManager::Instance().Register(ED_Void(this, &BottomBtnController::RefreshFastBuy));
  // Tells OnDestroy that there is a registration to undo; a bar destroyed before Start has none.
  localised_ = true;
  // Must come before RefreshScoreChanged, which compares the score with the price of the buy_level
  // set here.
  RefreshFastBuy();
  RefreshScoreChanged();
  UpdateBuffTime();
}

void BottomBtnController::OnDestroy() {
  if (localised_ && LocalManager::HasInstance()) {
    LocalManager::Instance().Unregister(ED_Void(this, &BottomBtnController::RefreshFastBuy));
  }
}

void BottomBtnController::RefreshFastBuy() {
  buy_level = GetBuyLevel();
  if (GameController* gc = GameController::Instance()) gc->buy_level = buy_level;
  if (buy_l) {
    buy_l->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_level_short), buy_level);
  }
  if (buy_t) {
    const StoreModel* entry = StoreManager::Instance().GetStore(buy_level);
    buy_t->text = entry ? GameTools::StringFormatLong(entry->GetPrice()) : "0";
  }
}

void BottomBtnController::RefreshScoreChanged() {
  if (!score || !PlayerManager::HasInstance()) return;
  const StoreModel* entry = StoreManager::Instance().GetStore(buy_level);
  // The free-score button needs the config switch, merge level 7 or more and a score below the
  // offered price. A score equal to the price hides it, because the purchase is then possible.
  const bool show = GameConfig::Values().IsAdsScore() && Data().GetMergeLevel() >= 7 && entry &&
                    Data().GetSocre() < entry->GetPrice();
  score->SetActive(show);
}

void BottomBtnController::RefreshTankLocationChanged(bool isRecycle, bool ended, const std::string& price) {
  // The end of the drag hides the refund even if the tank was still over the bin.
  if (recycle) recycle->SetActive(isRecycle && !ended);
  if (recycle_t) recycle_t->text = GameTools::StringFormatShort(price, 2);
}

void BottomBtnController::UpdateBuffTime() {
  BuffController* buffs = BuffController::Instance();
  ShowBuff(autoMergeLabel.get(), buffs && buffs->autoMerge, buffs ? buffs->aMTime : 0);
  ShowBuff(speedUpLabel.get(), buffs && buffs->speedUp, buffs ? buffs->spUpTime : 0);
  ShowBuff(doubleScoreLabel.get(), buffs && buffs->doubleScore, buffs ? buffs->dSTime : 0);
}

void BottomBtnController::ShowBubble(const char* textId, bool animate) {
  if (!bubbles) return;
  bubbles->SetActive(true);
  if (auto* animator = bubbles->GetComponent<engine::Animator>()) animator->SetEnabled(animate);
  if (bubbles_t) bubbles_t->text = LocalManager::Instance().LocalText(textId);
}

void BottomBtnController::MergeLevelUp() {
  // The offer follows the new top level at once, as the bubble about it does.
  RefreshFastBuy();
  const int top = Data().GetMaxBuyLevel();
  // Merges that leave the top level unchanged stop here. A rise from 5 to 7 in one step counts as
  // one bubble, since current_buy_level jumps straight to the new top.
  if (current_buy_level >= top) return;
  PlayerInfo& info = PlayerManager::Instance().mPlayerInfo;
  info.SetBubblesTimes(info.GetBubblesTimes() + 1);
  current_buy_level = top;
  ShowBubble(LanguageID::string_unlock_tank, true);
}

void BottomBtnController::NoScoreBuyTank() {
  // A bubble already on show is left alone, so the low-price hint neither replaces an unlock
  // message nor starts a timer that would hide it.
  if (!bubbles || bubbles->activeSelf()) return;
  ShowBubble(LanguageID::string_low_price_tank, false);
  // The delayed call holds its own reference to the bubble instead of going through this object,
  // and tests it again after the three seconds.
  engine::Ref<engine::GameObject> bubble = bubbles;
  StartCoroutine(GameController::DelayToInvoke(
      [bubble] {
        if (bubble) bubble->SetActive(false);
      },
      3.0f));
}

void BottomBtnController::BuyButtonClick() {
  Platform::EventTrigger("Buy_click_open");
  EventRecord::ClickQuikBuy();
  // Uses the level from the last refresh, so the player buys what the button shows.
  StoreModel* entry = StoreManager::Instance().GetStore(buy_level);
  if (!entry) return;
  // BuyTank checks the score as well, but only this check sends the event that makes
  // NoScoreBuyTank show its hint. It precedes the search for a cell, so a player short of both
  // score and room hears about the score.
  if (Data().GetSocre() < entry->GetPrice()) {
    GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_score_notenough), 1.2f);
    LM::EventCenter::Get().Dispatch(GEventConst::gNoScoreQuickBuyTank);
    return;
  }
  TankController* board = TankController::Instance();
  if (!board) return;
  const std::vector<int> empty = board->GetEmptyIndex();
  if (empty.empty()) {
    board->ShowNoPositionAnimation();
    return;
  }
  // The last argument counts this purchase towards the offer of more levels, which BuyTank may
  // open for the same cell.
  StoreManager::Instance().BuyTank(empty.front(), *entry, true);
  GuideManager::Instance().Next();
}

void BottomBtnController::ShopButtonClick() {
  Platform::EventTrigger("Store_click_open");
  // The unlock bubble sets no timer of its own; opening the shop takes it down.
  if (bubbles) bubbles->SetActive(false);
  ShowPanel("ShopPanel");
}

void BottomBtnController::AutoMergeButtonClick() {
  Platform::EventTrigger("AutoMerge_click_open");
  ShowPanel("AutoMergePanel");
}

void BottomBtnController::ScoreButtonClick() {
  Platform::EventTrigger("Buy_click_AD");
  Platform::EventTrigger("Point_click_open");
  ShowPanel("GetScorePanel");
}

void BottomBtnController::SpeedUpButtonClick() {
  Platform::EventTrigger("Speed_click_open");
  ShowPanel("SpeedUpPanel");
}

void BottomBtnController::DoubleScoreButtonClick() {
  Platform::EventTrigger("Double_click_open");
  ShowPanel("DoubleScorePanel");
}

void BottomBtnController::RegisterType() {
  engine::TypeRegistry::Global().Register<BottomBtnController>("BottomBtnController");
}
