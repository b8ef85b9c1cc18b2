#include "panels/ElitePanels.h"

#include <fmt/format.h>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "events/UClickListener.h"
#include "panels/RewardRows.h"
#include "play/Managers.h"
#include "tables/BattleTypes.h"
#include "ui/ChildBinder.h"
#include "ui/UIPanelManager.h"

namespace {
bool IsCoinElite(int type) { return type == static_cast<int>(BrickType::Elite_1); }
}  // namespace

void EliteTimedPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(coins, "bg/coins").Bind(chips, "bg/chips");
  ui.Button("bg/btn_ok", [this] { OnClick(); });
  UClickListener::Get(gameObject()).clickCallback = [this](engine::GameObject*, int) { OnClick(); };
}

void EliteTimedPanel::ShowPrize() {
  engine::GameObject* shown = IsCoinElite(type) ? coins.get() : chips.get();
  engine::GameObject* hidden = IsCoinElite(type) ? chips.get() : coins.get();
  if (hidden) hidden->SetActive(false);
  if (!shown) return;
  shown->SetActive(true);
  if (engine::Text* text = reward_text::AmountOf(shown)) text->text = amount;
}

// ---- elite warning ----

void EliteComingPanel::ShowUI(const PanelArgs& args) {
  type = args.GetOr<int>(0, 0);
  amount = args.GetOr<std::string>(1, "");
  if (const ED_Void* action = args.Get<ED_Void>(2)) closeAction = *action;
  const bool wasOpen = gameObject().activeSelf();
  UIPanelBase::ShowUI(args);  // first: a panel that was never shown finds its rows when it wakes
  ShowPrize();
  if (wasOpen) Arm();
}

void EliteComingPanel::OnClosed() {
  // One arrival per announcement: a later showing without an action must not bring this one again.
  ED_Void action = std::move(closeAction);
  closeAction = ED_Void();
  if (action) action();
}

void EliteComingPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<EliteComingPanel>("EliteComingPanel").Inherit<UIPanelBase>();
}

// ---- elite reward ----

void EliteRewardPanel::ShowUI(const PanelArgs& args) {
  type = args.GetOr<int>(0, 0);
  const float value = args.GetOr<float>(1, 0.0f);
  const bool wasOpen = gameObject().activeSelf();
  UIPanelBase::ShowUI(args);
  // Paid at once, so a quit while it shows loses nothing; the prize flies to the bar as the panel
  // closes, since over the open panel it would cross its title.
  GameData* data = PlayerManager::HasInstance() ? &PlayerManager::Instance().mPlayerData : nullptr;
  if (IsCoinElite(type)) {
    amount = fmt::format("{}", value);
    ShowPrize();
    if (data) data->AddCoins(value, true, false, false);
    flights_.coins = true;
  } else {
    // Chip prizes are whole numbers; the text shown is the number paid.
    const engine::BigInteger chipsWon = reward_text::Chips(value);
    amount = chipsWon.ToString();
    ShowPrize();
    if (data) data->AddChips(chipsWon, true, false, false);
    flights_.chips = true;
  }
  if (wasOpen) Arm();
}

void EliteRewardPanel::OnClosed() {
  flights_.Play();
}

void EliteRewardPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<EliteRewardPanel>("EliteRewardPanel").Inherit<UIPanelBase>();
}
