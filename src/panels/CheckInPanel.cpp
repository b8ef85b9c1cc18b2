/*
 * Shows seven check-in tiles and pays the current day's reward once. Refresh reads the day and the
 * claimed flag from the player's record, picks the week to show and keeps today's config row in
 * today_model. A claim takes its reward from that row, so Refresh has to run before the claim
 * button can pay. The flight's callback makes the payment and then redraws the panel.
 */
#include "panels/CheckInPanel.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "data/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "locale/LocalManager.h"
#include "net/Platform.h"
#include "panels/BalancePanel.h"
#include "panels/MenuPanel.h"
#include "play/Managers.h"
#include "ui/ChildBinder.h"
#include "util/GameTools.h"
#include "util/QString.h"

// ---- one day ----

void CheckInItemController::Awake() {
  ChildBinder ui(*this);
  ui.Bind(icon, "balance/icon").Bind(text, "balance/output").Bind(ch, "checked");
  ui.Bind(dayText, "day").Bind(todayFrame, "today");
}

// Type 1 is cash and prints the amount as it is. Other types are chips: the amount loses its
// fraction, as it does when paid, and is then shortened for display.
void CheckInItemController::SetContent(int type, double amount, bool check) {
  LocalManager::Instance().LocalSprite(icon.get(), type == 1 ? "icon_usd" : "icon_coin", true, "UI/Sprite/");
  if (text) {
    text->text = type == 1 ? fmt::format("{}", amount)
                           : GameTools::StringFormatShort(engine::BigInteger(static_cast<int64_t>(amount)), 1);
  }
  if (ch) ch->SetActive(check);
}

void CheckInItemController::SetDay(int day, bool today) {
  if (dayText) dayText->text = QString::Format(LocalManager::Instance().LocalText(LanguageID::string_checkin_day), day);
  if (todayFrame) todayFrame->SetActive(today);
}

void CheckInItemController::RegisterType() {
  engine::TypeRegistry::Global().Register<CheckInItemController>("CheckInItemController");
}

// ---- the week ----

void CheckInPanel::Awake() {
  ChildBinder ui(*this);
  for (size_t n = 0; n < items.size(); ++n) ui.Bind(items[n], fmt::format("bg/items/day{}", n + 1));
  ui.Bind(cliaim, "bg/ClaimBtn", [this] { OnClickClaim(); });
  ui.Bind(tomorrow, "bg/Tomorrow");
  ui.Button("bg/Back", [this] { OnClickBack(); });
}

void CheckInPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // Drawn after the base call, because a panel that was never shown binds its children only when
  // it wakes.
  Refresh();
}

void CheckInPanel::Refresh() {
  if (!PlayerManager::HasInstance()) return;
  const CheckInConfig& config = CheckInConfig::Instance();
  const int day = Info().GetCheckIn();
  const CheckModel* row = config.GetCheck(day);
  today_model = row ? std::optional<CheckModel>(*row) : std::nullopt;
  const bool secondWeek = day > 7;
  // Position of today on the board, from 1 to 7. On day 10 it is 3: the tiles read 8 to 14, days 8
  // and 9 are ticked, and day 10 is ticked once claimed.
  const int todayAt = secondWeek ? day - 7 : day;
  const bool claimed = Info().GetIsChecked();
  for (int n = 1; n <= 7; ++n) {
    CheckInItemController* item = items[static_cast<size_t>(n - 1)].get();
    if (!item) continue;
    const int shown = secondWeek ? n + 7 : n;
    const bool check = n < todayAt || (n == todayAt && claimed);
    const CheckModel* m = config.GetCheck(shown);
    item->SetContent(m ? m->type : 0, m ? m->amount : 0.0, check);
    item->SetDay(shown, n == todayAt);
  }
  // The claim button and the tomorrow notice are opposites; a reward still in flight already
  // counts as claimed here.
  const bool open = !claimed && !is_checkin;
  if (cliaim) cliaim->gameObject().SetActive(open);
  if (tomorrow) tomorrow->SetActive(!open);
}

void CheckInPanel::OnClickClaim() {
  // A claim in flight, or one already made today, pays nothing more.
  if (is_checkin || Info().GetIsChecked()) return;
  if (!today_model) {
    engine::Log::Warn("CheckInPanel: no reward for check-in day {}; nothing to claim", Info().GetCheckIn());
    return;
  }
  is_checkin = true;
  // Copied because Refresh, called below before the reward lands, reassigns today_model.
  const CheckModel model = *today_model;
  engine::Ref<CheckInPanel> self(this);
  // Paid when the first item lands, even if the panel has been closed by then.
  auto paid = [model, self] {
    if (model.type == 1) {
      Data().AddCoins(static_cast<float>(model.amount), false, true, false);
    } else {
      Data().AddChips(engine::BigInteger(static_cast<int64_t>(model.amount)), false, true, false);
    }
    // The payment above goes through Data() and needs no panel; only the flag and the redraw do.
    if (self) {
      self->is_checkin = false;
      self->Refresh();
    }
  };
  if (model.type == 1) {
    BalancePanel::CoinFlyIn(paid, 5, 12);
  } else {
    BalancePanel::ChipFlyIn(paid, 5, 12);
  }
  // Set at the tap, so that the redraw on the next line already ticks today's tile and hides the
  // button while the items are still flying.
  Info().SetIsChecked(true);
  Refresh();
  Platform::EventTrigger("Check_success");
}

void CheckInPanel::OnClickBack() {
  HideSelf(*this);
  // The HUD is told after a claim may have changed the state it shows; without a MenuPanel this
  // step is skipped.
  if (MenuPanel* hud = GetPanel<MenuPanel>()) hud->UpdateCheckIn();
}

void CheckInPanel::RegisterType() {
  engine::TypeRegistry::Global().Register<CheckInPanel>("CheckInPanel").Inherit<UIPanelBase>();
}
