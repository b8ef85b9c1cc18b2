#include "autoplay/Shop.h"

#include <algorithm>

#include "autoplay/Finger.h"
#include "autoplay/Offers.h"
#include "board/StoreManager.h"
#include "board/TankController.h"
#include "data/PlayerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "panels/ShopPanel.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "tables/TankConfig.h"

using namespace engine;

namespace autoplay {

namespace {

// The shop row worth a visit: the tank offered for a video when videos are left, else the affordable
// tank on sale with the most damage per point, if it beats the one quick-buy offers. 0: none.
int ShopPick(bool videos) {
  StoreManager& stores = StoreManager::Instance();
  if (videos) {
    for (const StoreModel& store : stores.mTanksStore) {
      if (store.GetStatus() == StoreStatus::Ads) return store.level;
    }
  }
  const GameController* gc = GameController::Instance();
  const StoreModel* quick = gc ? stores.GetStore(gc->buy_level) : nullptr;
  if (!quick) return 0;
  auto damage = [](int level) {
    return BigInteger::TryParse(TankConfig::Instance().GetTankDataByLevel(level).damage).value_or(BigInteger(1));
  };
  // Price over damage, compared crosswise so nothing is rounded.
  const StoreModel* best = quick;
  BigInteger bestDamage = damage(quick->level);
  for (const StoreModel& store : stores.mTanksStore) {
    if (store.GetStatus() != StoreStatus::Buy || store.GetPrice() > Data().GetSocre()) continue;
    const BigInteger d = damage(store.level);
    if (store.GetPrice() * bestDamage < best->GetPrice() * d) {
      best = &store;
      bestDamage = d;
    }
  }
  return best == quick ? 0 : best->level;
}

}  // namespace

// Not more than every 20 s, so an offer that cannot be taken does not keep the shop open.
bool Shop::Open(const TankController& board) {
  const double now = finger_.world().time().unscaledTime;
  if (now < nextVisit_ || board.GetEmptyIndex().empty() || ShopPick(Offers::VideosLeftToday()) == 0) return false;
  const auto at = TouchPoint(finger_.world().Find("BtnShop"), true);
  if (!at) return false;
  nextVisit_ = now + 20.0;
  finger_.Tap(*at);
  return true;
}

// The row picked is scrolled into view (as a drag on the list would) and its button tapped once;
// after that, or with nothing to take, the shop is closed.
bool Shop::Use() {
  ShopPanel* shop = GetPanel<ShopPanel>();
  if (!shop || !shop->gameObject().activeInHierarchy() || shop->Items().empty() || !shop->Scoroll) return false;
  const double now = finger_.world().time().unscaledTime;
  const int level = tapped_ ? 0 : ShopPick(Offers::VideosLeftToday());
  if (level > 0 && level <= static_cast<int>(shop->Items().size())) {
    ShopItemController* row = shop->Items()[static_cast<size_t>(level - 1)].get();
    shop->Scoroll->SetAnchoredPosition({0.0f, ShopPanel::kRowHeight * static_cast<float>(std::max(0, level - 3))});
    Button* button = row ? (row->ads && row->ads->gameObject().activeSelf() ? row->ads.get() : row->buy.get()) : nullptr;
    if (const auto at = TouchPoint(button ? &button->gameObject() : nullptr, true)) {
      tapped_ = true;
      finger_.Tap(*at);
      finger_.Wait(0.4);
      return true;
    }
  }
  tapped_ = false;
  Transform* back = shop->transform().Find("bg/back");
  const auto at = TouchPoint(back ? &back->gameObject() : nullptr, true);
  if (!at) return false;
  nextVisit_ = now + 20.0;
  finger_.Tap(*at);
  return true;
}

}  // namespace autoplay
