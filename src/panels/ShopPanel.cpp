/*
 * Shows the tank shop as a scrolling list with one pooled row per tank level, and handles buying
 * with score or by watching a video. ShowUI builds the rows on the first successful try and then
 * scrolls to suit the player's merge level. Each row draws itself from its tank data and its store
 * entry in SetContent, and registers with the panel in Start. A store refresh event reaches the
 * panel's RefreshItem, which passes the level to the registered rows so that the matching ones
 * redraw.
 */
#include "panels/ShopPanel.h"

#include <algorithm>
#include <string>

#include "board/StoreManager.h"
#include "board/TankController.h"
#include "config/GameConfig.h"
#include "data/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/GEventConst.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "panels/GetScorePanel.h"
#include "play/GameController.h"
#include "play/Managers.h"
#include "pool/GameFactory.h"
#include "services/ADManager.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"
#include "util/QString.h"

namespace {
constexpr const char* kLocked = "?????";

// The first empty grid cell, or −1 with the no-position toast.
int EmptyCellOrToast() {
  TankController* board = TankController::Instance();
  // A missing board is treated like a full one: the list is empty, the toast shows and -1 comes
  // back.
  const std::vector<int> empty = board ? board->GetEmptyIndex() : std::vector<int>{};
  if (empty.empty()) {
    GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_no_position), 1.2f);
    return -1;
  }
  return empty.front();
}
}  // namespace

// ---- one row ----

void ShopItemController::Awake() {
  ChildBinder ui(*this);
  ui.Bind(tank_icon, "icon/icon").Bind(tank_name, "icon/name").Bind(tank_lock, "icon/lock");
  ui.Bind(tank_level, "desc/level").Bind(rate, "desc/rate").Bind(atk, "desc/atk");
  ui.Bind(ads, "desc/Button_Ads", [this] { OnClickAds(); });
  ui.Bind(buy, "desc/Button_Buy", [this] { OnClickBuy(); });
  ui.Bind(price, "desc/Button_Buy/Text").Bind(locked, "desc/Button_Lock");
  // It only shows that the level is not for sale yet.
  if (locked) locked->SetEnabled(false);
}

void ShopItemController::Start() {
  // The panel is remembered in shop_ so that OnDestroy can unregister from the same one. SetupList
  // fills the row directly, so its first content does not depend on this registration.
  if (ShopPanel* panel = GetPanel<ShopPanel>()) {
    panel->RegisteredRefreshUIEvent(LM::ActionDo::EventCallback<int>(this, &ShopItemController::UpdateUI));
    shop_ = engine::Ref<ShopPanel>(panel);
  }
}

// Leaving the callback in the panel's list would let a later refresh call into a destroyed row.
// Removal goes by equality, so the callback built here has to name the same object and method as
// in Start.
void ShopItemController::OnDestroy() {
  if (shop_) shop_->RemoveRefreshUIEvent(LM::ActionDo::EventCallback<int>(this, &ShopItemController::UpdateUI));
}

// Level -1 redraws every row. A row that has not been given its tank yet ignores the event.
void ShopItemController::UpdateUI(int level) {
  if (tank && (level == -1 || level == tank->level)) SetContent(*tank);
}

void ShopItemController::SetContent(const TankDataModel& data) {
  // Keeps the address, not a copy, so the data passed in must outlive the row's use of it. The
  // refresh and both click handlers read it later.
  tank = &data;
  const std::string level = std::to_string(data.level);
  if (tank_icon) LocalManager::SetSpriteByPath(tank_icon.get(), "Things/Tank/Sprites/" + level, true);
  if (tank_name) tank_name->text = data.name;
  if (tank_level) {
    tank_level->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_level_short), data.level);
  }
  const StoreModel* store = StoreManager::Instance().GetStore(data.level);
  // Without a store entry the icon, name and level are already set, while the price, buttons and
  // stats stay as they were.
  if (!store) {
    engine::Log::Warn("ShopItemController: no store entry for level " + level);
    return;
  }
  if (price) price->text = GameTools::StringFormatShort(store->GetPrice(), 2);
  const StoreStatus status = store->GetStatus();
  // One status drives all the controls: Ads shows the video button, Buy the price button, and Show
  // or Lock the inactive one. Show still reveals the stats; only Lock adds the lock picture and
  // replaces them with question marks.
  if (ads) ads->gameObject().SetActive(status == StoreStatus::Ads);
  if (buy) buy->gameObject().SetActive(status == StoreStatus::Buy);
  if (locked) locked->gameObject().SetActive(status == StoreStatus::Show || status == StoreStatus::Lock);
  if (tank_lock) tank_lock->SetActive(status == StoreStatus::Lock);
  const bool hidden = status == StoreStatus::Lock;
  if (rate) rate->text = hidden ? kLocked : data.shootSpeedUI;
  if (atk) atk->text = hidden ? kLocked : data.damageUI;
}

void ShopItemController::OnClickBuy() {
  if (!tank) return;
  StoreModel* store = StoreManager::Instance().GetStore(tank->level);
  if (!store) return;
  GameData& data = Data();
  if (data.GetSocre() < store->GetPrice()) {
    const GameController* gc = GameController::Instance();
    const StoreModel* quick = gc ? StoreManager::Instance().GetStore(gc->buy_level) : nullptr;
    // The score offer needs the config switch, merge level 7 or more, and a score too low even for
    // the tank at buy_level. With a score of 500 and that tank priced at 300, the player can still
    // buy something, so only the toast appears.
    if (GameConfig::Values().IsAdsScore() && data.GetMergeLevel() >= 7 && quick &&
        quick->GetPrice() > data.GetSocre()) {
      Platform::EventTrigger("Point_click_open");
      ShowPanel<GetScorePanel>();
    } else {
      GameTools::ShowMessage(LocalManager::Instance().LocalText(LanguageID::string_score_notenough), 1.2f);
    }
    return;
  }
  // The cell is looked for only once the price is covered, so a player short of score never gets
  // the no-position toast.
  const int cell = EmptyCellOrToast();
  if (cell >= 0) StoreManager::Instance().BuyTank(cell, *store, false);
}

void ShopItemController::OnClickAds() {
  if (!tank) return;
  // The entry is looked up again when the video ends: the row only names the level.
  const int level = tank->level;
  ADManager::PlayRewardVideo(ADType::ShopFreeTank, [level] {
    StoreModel* store = StoreManager::Instance().GetStore(level);
    if (!store) return;
    // Searched for when the video ends, not when it starts, since the board may have changed in
    // between.
    const int cell = EmptyCellOrToast();
    if (cell >= 0) StoreManager::Instance().RestAdsLevel(cell, *store);
  });
}

void ShopItemController::RegisterType() {
  engine::TypeRegistry::Global().Register<ShopItemController>("ShopItemController");
}

// ---- the panel ----

void ShopPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(Scoroll, "bg/shop/viewport/content");
  ui.Button("bg/back", [this] { HideSelf(*this); });
  refresh_ = LM::EventCenter::Get().Subscribe(GEventConst::gRefreshStoreItem, this, &ShopPanel::RefreshItem);
}

void ShopPanel::RegisteredRefreshUIEvent(const LM::ActionDo::EventCallback<int>& action) {
  if (std::find(block.begin(), block.end(), action) == block.end()) block.push_back(action);
}

void ShopPanel::RemoveRefreshUIEvent(const LM::ActionDo::EventCallback<int>& action) {
  block.erase(std::remove(block.begin(), block.end(), action), block.end());
}

void ShopPanel::RefreshItem(int level) {
  // By index: a listener may leave while the event runs.
  for (size_t i = 0; i < block.size(); ++i) block[i](level);
}

void ShopPanel::ShowUI(const PanelArgs& args) {
  // Has to come first: a panel shown for the first time binds Scoroll as it wakes, and both calls
  // below need it.
  UIPanelBase::ShowUI(args);
  if (!setupUI) SetupList();
  ScrollToMergeLevel();
}

void ShopPanel::SetupList() {
  GameFactory* factory = Factory();
  if (!factory || !Scoroll) {
    if (!Scoroll) engine::Log::Warn("ShopPanel: the list content is missing from the layout");
    return;
  }
  // Set only once the factory and the list content are known to exist, so a failed attempt is
  // repeated the next time the panel is shown. After that the rows are kept and later changes
  // arrive through RefreshItem.
  setupUI = true;
  // Rows from an earlier build go back to the pool before new ones are taken.
  for (const auto& item : items_) {
    if (item) factory->Reclaim(static_cast<int>(PoolId::Shop_Item), &item->gameObject());
  }
  items_.clear();
  items_.reserve(kRows);
  const TankConfig& config = TankConfig::Instance();
  for (int level = 1; level <= kRows; ++level) {
    engine::GameObject* row = factory->Get(static_cast<int>(PoolId::Shop_Item), true);
    ShopItemController* item = row ? row->GetComponent<ShopItemController>() : nullptr;
    if (!item) {
      engine::Log::Error("ShopPanel: the pool Shop_Item gives no shop row; the list stops at level " +
                         std::to_string(level - 1));
      // Rows already placed stay usable; the list simply ends at the last good level.
      break;
    }
    row->transform().SetParent(&Scoroll->transform(), false);
    row->transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* r = row->GetComponent<engine::RectTransform>()) {
      // Rows stack downwards from the top: level 1 sits at 0 and level 3 at minus two row heights.
      r->SetAnchoredPosition({0.0f, -kRowHeight * static_cast<float>(level - 1)});
    }
    item->SetContent(config.GetTankDataByLevel(level));
    items_.emplace_back(item);
  }
}

void ShopPanel::ScrollToMergeLevel() {
  if (!Scoroll) return;
  const int merge = Data().GetMergeLevel();
  // Below merge level 7 the list starts at the top; from there on the offset grows by one row
  // height per level.
  float y = merge < 7 ? 0.0f : static_cast<float>(merge) * kRowHeight - 1302.0f;
  // Never past the last row: the bottom of the list stays at the bottom of the viewport.
  const engine::RectTransform* viewport = Scoroll->parentRect();
  const float visible = viewport ? viewport->rect().height : 0.0f;
  // The furthest offset is the content height less the visible height: 5000 of content in a
  // viewport of 1400 allows at most 3600. Content shorter than the viewport gives 0, which also
  // keeps the clamp's bounds in order.
  const float last = std::max(0.0f, Scoroll->rect().height - visible);
  y = std::clamp(y, 0.0f, last);
  const glm::vec2 at = Scoroll->anchoredPosition();
  Scoroll->SetAnchoredPosition({at.x, y});
}

void ShopPanel::RegisterType() {
  // The row type is registered along with the panel, so callers need to register only ShopPanel.
  ShopItemController::RegisterType();
  engine::TypeRegistry::Global().Register<ShopPanel>("ShopPanel").Inherit<UIPanelBase>();
}
