/*
 * Plays the redeem service inside the game: one static Service holds the handler and the start-up
 * result, and calls from the screen become calls on that handler. init has to succeed first; until
 * then Balance gives 0, Redeem and Return give false and startCoupon opens nothing. The handler
 * moves the money, while this code makes the transaction ids and looks up ledger entries for
 * returns.
 */
#include "services/LumoRedeem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/RedeemLedger.h"
#include "ui/UIPanelManager.h"

namespace {

struct Service {
  std::shared_ptr<RedeemHandler> handler;
  bool ready = false;
  bool debug = false;
  int requests = 0;  // this run's requests, for unique ids within one second
};

Service& State() {
  static Service s;
  return s;
}

// The lambda takes unsigned char because isalnum is undefined for negative char values.
bool UsableKey(const std::string& key) {
  return key.size() == 16 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace

void LumoRedeem::setDebug(bool on) { State().debug = on; }
bool LumoRedeem::debug() { return State().debug; }
bool LumoRedeem::ready() { return State().ready && State().handler; }

void LumoRedeem::init(void*, const std::string& appKey, const std::string& advertisingId,
                      std::shared_ptr<RedeemHandler> handler) {
  Service& s = State();
  s.handler = std::move(handler);
  s.ready = UsableKey(appKey);
  // Neither the key nor the player's advertising id goes to the log.
  engine::Log::Info("Redeem service: start-up {} (advertising id {})", s.ready ? "done" : "failed: the app key is not usable",
                    advertisingId.empty() ? "absent" : "present");
  // Called last, with the state already stored, so ready() gives the new result inside the
  // callback. A failed start is reported as well, which lets the game schedule another.
  if (s.handler) s.handler->onInitialized(s.ready);
}

void LumoRedeem::startCoupon(const std::string& currency) {
  if (!ready()) {
    engine::Log::Warn("Redeem service: not started; the cash-out screen stays closed");
    return;
  }
  if (currency != kCurrency) {
    engine::Log::Warn("Redeem service: only the cash currency can be redeemed here");
    return;
  }
  UIPanelManager* panels = UIPanelManager::Instance();
  if (!panels || !panels->GetPanel("RedeemPanel")) {
    engine::Log::Error("Redeem service: this scene has no cash-out screen");
    return;
  }
  panels->ShowUI("RedeemPanel", PanelArgs{});
}

const std::vector<double>& LumoRedeem::Amounts() {
  static const std::vector<double> amounts = {1, 2, 5, 10};
  return amounts;
}

double LumoRedeem::Balance() {
  if (!ready()) return 0;
  const std::string text = State().handler->getBalance(kCurrency);
  double value = 0;
  // The text must be a number to its end: "2.5" gives 2.5, "2.5x" gives 0. from_chars also accepts
  // "inf" and "nan", hence the finite test.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value : 0;
}

bool LumoRedeem::Redeem(double amount) {
  if (!ready()) return false;
  Service& s = State();
  // With Now() at 1000, two requests become "lr-1000-1" and "lr-1000-2". The ids must differ,
  // because the handler answers a known id with the same amount as already paid and takes nothing.
  const std::string id = fmt::format("lr-{}-{}", RedeemLedger::Now(), ++s.requests);
  const bool paid = s.handler->handlerPay(id, kCurrency, amount);
  engine::Log::Info("Redeem service: request {} {}", id, paid ? "accepted" : "refused");
  return paid;
}

bool LumoRedeem::Return(const std::string& transId) {
  if (!ready()) return false;
  const auto entry = RedeemLedger::Find(transId);
  if (!entry || !entry->pending()) {
    engine::Log::Warn("Redeem service: request {} is not pending; nothing to return", transId);
    return false;
  }
  // Currency and amount come from the ledger entry, so the caller cannot ask for a different sum.
  const bool returned = State().handler->handlerReturn(transId, entry->currency, entry->amount);
  engine::Log::Info("Redeem service: request {} {}", transId, returned ? "returned" : "not returned");
  return returned;
}

// The request count and the debug flag start over too.
void LumoRedeem::Reset() { State() = Service{}; }
