/*
 * Runs the cash-out screen: buttons for the offered amounts and a short history of requests. Awake
 * binds the children, ShowUI starts listening on the first showing, and Refresh redraws everything
 * from LumoRedeem and the ledger. The amount and cancel clicks call LumoRedeem and then Refresh,
 * so the panel holds no money state. What links a history row to its transaction is shown_, filled
 * by Refresh and read by OnClickReturn.
 */
#include "services/RedeemPanel.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "events/GEventConst.h"
#include "locale/LanguageID.h"
#include "locale/LocalManager.h"
#include "sdk/RedeemLedger.h"
#include "services/LumoRedeem.h"
#include "ui/ChildBinder.h"
#include "ui/DialogBase.h"
#include "ui/UIPanelManager.h"

namespace {

std::string Text(const char* id) { return LocalManager::Instance().LocalText(id); }

// Whole dollars without cents, the rest to the cent: "$5", "$2.50".
std::string Money(double dollars) {
  // Rounded before the form is chosen: 4.999 becomes 500 cents and prints as 5, not as 5.00.
  const double cents = std::round(dollars * 100.0);
  const std::string symbol = Text(LanguageID::string_money_symbol);
  if (std::fmod(cents, 100.0) == 0) return fmt::format("{}{:.0f}", symbol, cents / 100.0);
  return fmt::format("{}{:.2f}", symbol, cents / 100.0);
}

void Click() {
  // The sound hook may be unset, in which case the click is silent.
  if (DialogBase::playSoundEffect) DialogBase::playSoundEffect("Game:ui_button1");
}

}  // namespace

void RedeemPanel::Awake() {
  ChildBinder ui(*this);
  ui.Bind(balance_, "bg/balance/value").Bind(empty_, "bg/history/empty");
  ui.Bind(back_, "bg/back", [this] { OnClickBack(); });
  // Slot i of amounts_ must match entry i of Amounts(), since Refresh and OnClickAmount use one
  // index for both. A button that is missing still takes its slot, and Refresh skips it.
  for (size_t i = 0; i < LumoRedeem::Amounts().size(); ++i) {
    amounts_.push_back(ui.Button(fmt::format("bg/amounts/a{}", i), [this, i] { OnClickAmount(i); }));
  }
  for (size_t i = 0; i < kRows; ++i) {
    const std::string path = fmt::format("bg/history/row{}", i);
    Row row;
    ui.Bind(row.root, path).Bind(row.amount, path + "/amount").Bind(row.state, path + "/state");
    // The row number is captured, not a transaction id, because the row shows another transaction
    // as the history grows.
    ui.Bind(row.cancel, path + "/cancel", [this, i] { OnClickReturn(i); });
    rows_.push_back(std::move(row));
  }
}

void RedeemPanel::OnDestroy() {
  // A panel that was never shown has nothing to unregister, and at shutdown the manager may be
  // gone before the panel.
  if (listening_ && LocalManager::HasInstance()) LocalManager::Instance().Unregister(ED_Void(this, &RedeemPanel::OnLanguage));
}

void RedeemPanel::ShowUI(const PanelArgs& args) {
  UIPanelBase::ShowUI(args);
  // Without this flag each further showing would register the same handlers again.
  if (!listening_) {
    // From the first showing on: the screen follows the balance and the language while it is up.
    listening_ = true;
    events_ += LM::EventCenter::Get().Subscribe(GEventConst::gUpdateCoins, this, &RedeemPanel::OnCoins);
    LocalManager::Instance().Register(ED_Void(this, &RedeemPanel::OnLanguage));
  }
  Refresh();
}

void RedeemPanel::Refresh() {
  const double balance = LumoRedeem::Balance();
  if (balance_) balance_->text = Money(balance);
  const std::vector<double>& offered = LumoRedeem::Amounts();
  for (size_t i = 0; i < amounts_.size(); ++i) {
    engine::Button* button = amounts_[i].get();
    if (!button) continue;
    // Both sides are rounded to cents, as handlerPay does with the balance, so float error does
    // not grey out an amount the player can afford.
    const bool covered = std::round(offered[i] * 100.0) <= std::round(balance * 100.0);
    button->interactable = covered;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->sprite = covered ? btnAmount : btnShort;
    if (engine::Transform* label = button->transform().Find("Text")) {
      if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->text = Money(offered[i]);
    }
  }
  // Newest first: the ledger keeps them in the order they were made.
  std::vector<RedeemTransaction> all = RedeemLedger::All();
  // Filtered before the rows are counted, so chip transactions take up no row and do not hide the
  // empty notice.
  std::erase_if(all, [](const RedeemTransaction& t) { return t.currency != LumoRedeem::kCurrency; });
  shown_.clear();
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    const bool used = i < all.size();
    if (row.root) row.root->SetActive(used);
    if (!used) continue;
    // With 7 entries row 0 shows all[6] and row 1 all[5]; entries older than the last row are not
    // shown. Used rows come first, so shown_[i] belongs to row i.
    const RedeemTransaction& t = all[all.size() - 1 - i];
    shown_.push_back(t.trans_id);
    if (row.amount) row.amount->text = Money(t.amount);
    if (row.state) row.state->text = Text(t.pending() ? LanguageID::string_redeem_pending : LanguageID::string_redeem_returned);
    if (row.cancel) row.cancel->gameObject().SetActive(t.pending());
  }
  if (empty_) empty_->SetActive(all.empty());
}

void RedeemPanel::OnClickAmount(size_t index) {
  if (index >= LumoRedeem::Amounts().size()) return;
  Click();
  // The answer is not needed here: Refresh shows a paid request as a new pending row, and after a
  // refusal the history stays the same.
  LumoRedeem::Redeem(LumoRedeem::Amounts()[index]);
  Refresh();
}

void RedeemPanel::OnClickReturn(size_t row) {
  // Unused rows have no entry in shown_, so a click on one is ignored.
  if (row >= shown_.size()) return;
  Click();
  LumoRedeem::Return(shown_[row]);
  Refresh();
}

void RedeemPanel::OnClickBack() {
  Click();
  // The manager hides the panel if it knows this very object under its name; otherwise, as with no
  // manager in the scene, the panel hides itself.
  if (UIPanelManager* panels = UIPanelManager::Instance(); panels && panels->GetPanel(name()) == this) {
    panels->HideUI(name());
  } else {
    HideUI();
  }
}

void RedeemPanel::RegisterType() {
  engine::TypeRegistry::Global()
      .Register<RedeemPanel>("RedeemPanel")
      .Inherit<UIPanelBase>()
      .Field("btnAmount", &RedeemPanel::btnAmount)
      .Field("btnShort", &RedeemPanel::btnShort);
}
